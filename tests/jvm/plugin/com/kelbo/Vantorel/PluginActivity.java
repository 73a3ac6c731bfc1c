package com.kelbo.Vantorel;

// Compiled apart from the class path, and reached only through a class loader of its own:
// it stands in for an Android app's classes, which a natively attached thread cannot find.
public final class PluginActivity {
  private static int vibrations = 0;

  public static void vibrate(long millis) {
    vibrations += 1;
  }

  public static int vibrations() {
    return vibrations;
  }
}
