package com.kelbo.Vantorel;

import android.content.Context;
import android.content.pm.PackageInfo;
import android.content.res.AssetManager;
import android.os.Build;
import android.os.Bundle;
import android.os.VibrationEffect;
import android.os.Vibrator;
import android.util.Log;

import org.libsdl.app.SDLActivity;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

// The game's activity: SDL's, which runs the native game on its own thread, plus the two
// static methods the game's host bridge calls (analytics events and vibrations).
//
// The game reads its content from a folder, so the packed assets are copied to the app's
// files folder once per installed version, and the game is told where they and the saved
// progress live through its command line. The copy (about a thousand files) runs on a thread
// of its own while the activity starts; the game's thread waits for it before it boots.
public class AppActivity extends SDLActivity {
    private static final String TAG = "Vantorel";
    private static Context sContext;
    private Thread mUnpacking;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        sContext = getApplicationContext();
        mUnpacking = new Thread(() -> {
            try {
                unpackAssets();
            } catch (IOException e) {
                Log.e(TAG, "cannot unpack the game's assets", e);
            }
        }, "unpack-assets");
        mUnpacking.start();
        super.onCreate(savedInstanceState);
    }

    @Override
    protected String[] getLibraries() {
        return new String[] {"c++_shared", "SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }

    // Called on the game's thread as it starts, never on the UI thread.
    @Override
    protected String[] getArguments() {
        awaitUnpacking();
        File files = getFilesDir();
        return new String[] {
            "--assets", new File(files, "assets").getPath(),
            "--data-dir", files.getPath(),
        };
    }

    // Analytics event from the game, by id. The analytics SDK of the release build goes here.
    public static void onFlurryEvt(String id) {
        Log.i(TAG, "analytics " + id);
    }

    // A short vibration from the game, in milliseconds.
    public static void vibrate(long millis) {
        Context context = sContext;
        if (context == null || millis <= 0) return;
        Vibrator vibrator = (Vibrator) context.getSystemService(Context.VIBRATOR_SERVICE);
        if (vibrator == null || !vibrator.hasVibrator()) return;
        if (Build.VERSION.SDK_INT >= 26) {
            vibrator.vibrate(VibrationEffect.createOneShot(millis, VibrationEffect.DEFAULT_AMPLITUDE));
        } else {
            vibrator.vibrate(millis);
        }
    }

    private void awaitUnpacking() {
        Thread unpacking = mUnpacking;
        if (unpacking == null) return;
        boolean interrupted = false;
        while (unpacking.isAlive()) {
            try {
                unpacking.join();
            } catch (InterruptedException e) {
                interrupted = true;
            }
        }
        if (interrupted) Thread.currentThread().interrupt();
    }

    // Copies the packed assets to files/assets unless this version's copy is already there.
    private void unpackAssets() throws IOException {
        File target = new File(getFilesDir(), "assets");
        File stamp = new File(getFilesDir(), "assets.version");
        String version = installedVersion();
        if (stamp.exists() && version.equals(readAll(stamp))) return;
        deleteTree(target);
        copyTree(getAssets(), "vantorel", target);
        try (OutputStream out = new FileOutputStream(stamp)) {
            out.write(version.getBytes("UTF-8"));
        }
    }

    private String installedVersion() {
        try {
            PackageInfo info = getPackageManager().getPackageInfo(getPackageName(), 0);
            return info.versionName + "/" + info.lastUpdateTime;
        } catch (Exception e) {
            return "unknown";
        }
    }

    private static void copyTree(AssetManager assets, String path, File target) throws IOException {
        String[] children = assets.list(path);
        if (children != null && children.length > 0) {
            if (!target.isDirectory() && !target.mkdirs()) throw new IOException("mkdir " + target);
            for (String child : children) {
                copyTree(assets, path + "/" + child, new File(target, child));
            }
            return;
        }
        try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
            byte[] buffer = new byte[64 * 1024];
            for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
        }
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) deleteTree(child);
        }
        file.delete();
    }

    private static String readAll(File file) throws IOException {
        try (InputStream in = new java.io.FileInputStream(file)) {
            byte[] bytes = new byte[(int) file.length()];
            int read = in.read(bytes);
            return new String(bytes, 0, Math.max(read, 0), "UTF-8");
        }
    }
}
