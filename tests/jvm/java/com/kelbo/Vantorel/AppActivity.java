package com.kelbo.Vantorel;

import java.util.ArrayList;
import java.util.List;

// Stands in for the Android activity in the host bridge tests: records what its static
// methods receive, for the test to read back through JNI.
public final class AppActivity {
  private static final List<String> calls = new ArrayList<>();

  public static void onFlurryEvt(String id) {
    calls.add("onFlurryEvt " + id);
  }

  public static void vibrate(long millis) {
    calls.add("vibrate " + millis);
  }

  public static void fail(String why) {
    throw new IllegalStateException(why);
  }

  // The calls received since the last take, one a line.
  public static String takeCalls() {
    String all = String.join("\n", calls);
    calls.clear();
    return all;
  }
}
