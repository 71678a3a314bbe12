// Vibration, the jump to another app and the system's insets call the Android APIs they should,
// at each API level they branch on.
package com.toyshelf.hosttest;

import android.app.Activity;
import android.content.Intent;
import android.graphics.Insets;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;
import com.toyshelf.host.Host;
import com.toyshelf.host.Jump.JumpAppHandle;
import com.toyshelf.host.SystemInsets;
import com.toyshelf.host.Vibrate.Vibrate;
import com.toyshelf.standin.Device;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;

public final class HostServicesTest {
    private static void vibrateCase(Check c, final int sdk, final long ms, final List<String> expected) {
        c.run("vibrate " + ms + " ms at API level " + sdk, new Check.Case() {
            @Override
            public void run(Activity a) {
                android.os.Build.VERSION.SDK_INT = sdk;
                Vibrate.Play(ms);
                Check.equal(expected, Device.vibrations, "vibrations");
            }
        });
    }

    private static void jumpCase(Check c, String name, final String pkg, final List<String> installed,
                                 final List<String> schemes, final String expected) {
        c.run("jump " + name, new Check.Case() {
            @Override
            public void run(Activity a) {
                Device.installed.addAll(installed);
                Device.schemes.addAll(schemes);
                JumpAppHandle.Jump(pkg);
                Device.runUiThread();
                if (expected == null) {
                    Check.equal(0, Device.started.size(), "started");
                    return;
                }
                Check.equal(1, Device.started.size(), "started");
                Intent intent = Device.started.get(0);
                String opened = intent.getPackage() != null ? "app " + intent.getPackage() : String.valueOf(intent.getData());
                Check.equal(expected, opened, "opened");
                Check.check((intent.getFlags() & Intent.FLAG_ACTIVITY_NEW_TASK) != 0, "in a task of its own");
            }
        });
    }

    // SDL's fullscreen: both bars hidden, with LAYOUT_STABLE (the deprecated insets keep the bars).
    @SuppressWarnings("deprecation")
    private static final int FULLSCREEN = View.SYSTEM_UI_FLAG_HIDE_NAVIGATION | View.SYSTEM_UI_FLAG_FULLSCREEN
            | View.SYSTEM_UI_FLAG_LAYOUT_STABLE;
    @SuppressWarnings("deprecation")
    private static final int BARS_SHOWN = View.SYSTEM_UI_FLAG_LAYOUT_STABLE;
    @SuppressWarnings("deprecation")
    private static final int NAVIGATION_HIDDEN = View.SYSTEM_UI_FLAG_HIDE_NAVIGATION | BARS_SHOWN;
    @SuppressWarnings("deprecation")
    private static final int STATUS_HIDDEN = View.SYSTEM_UI_FLAG_FULLSCREEN | BARS_SHOWN;

    /**
     * One report of Android's: the system UI flags, the deprecated (stable) system window insets,
     * the bars that show (API level 30 on), the cut-out's safe insets and the mandatory gesture
     * insets; and what the game must hear.
     */
    private static void insetsCase(Check c, String name, final int sdk, final int flags, final Insets stable,
                                   final Insets shown, final Insets cutout, final Insets gestures, final String expected) {
        c.run("insets: " + name + " at API level " + sdk, new Check.Case() {
            @Override
            @SuppressWarnings("deprecation")
            public void run(Activity a) {
                android.os.Build.VERSION.SDK_INT = sdk;
                AdHandleTest.Screen screen = new AdHandleTest.Screen();
                Host.SetScreenListener(screen);
                View decor = a.getWindow().getDecorView();
                decor.setSystemUiVisibility(flags);
                SystemInsets.watch(a);
                DisplayCutout cut = cutout == null ? null
                        : new DisplayCutout(cutout, Collections.<android.graphics.Rect>emptyList());
                decor.dispatchApplyWindowInsets(new WindowInsets(stable, shown, cut, gestures));
                Check.equal(expected, screen.last(), "heard");
            }
        });
    }

    public static void main(String[] args) {
        Check c = new Check();
        List<String> none = Collections.emptyList();
        vibrateCase(c, 26, 40, Arrays.asList("effect oneShot 40 ms, amplitude -1"));
        vibrateCase(c, 34, 15, Arrays.asList("effect oneShot 15 ms, amplitude -1"));
        vibrateCase(c, 25, 40, Arrays.asList("legacy 40"));
        vibrateCase(c, 34, 0, none);
        vibrateCase(c, 34, -5, none);
        c.run("vibrate without a vibrator or an activity does nothing", new Check.Case() {
            @Override
            public void run(Activity a) {
                Device.hasVibrator = false;
                Vibrate.Play(40);
                Device.hasVibrator = true;
                Host.detach(a);
                Vibrate.Play(40);
                Check.equal(Collections.emptyList(), Device.vibrations, "vibrations");
            }
        });

        List<String> both = Arrays.asList("market", "https");
        jumpCase(c, "to an installed app opens it", "com.example.toy", Arrays.asList("com.example.toy"), both,
                "app com.example.toy");
        jumpCase(c, "to a missing app opens its store page", "com.example.toy", none, both,
                "market://details?id=com.example.toy");
        jumpCase(c, "without a store app opens the store's site", "com.example.toy", none, Arrays.asList("https"),
                "https://play.google.com/store/apps/details?id=com.example.toy");
        jumpCase(c, "with nothing to open it starts nothing", "com.example.toy", none, none, null);
        jumpCase(c, "encodes the name in the address", "a b&c=d", none, both, "market://details?id=a%20b%26c%3Dd");
        jumpCase(c, "to an empty name does nothing", "", Arrays.asList(""), both, null);
        jumpCase(c, "to no name does nothing", null, none, both, null);

        // A 1080 x 2400 phone: status bar 66 px, a cut-out 80 px deep, a 3-button navigation bar
        // of 132 px or a gesture handle of 44 px with an 88 px gesture area.
        Insets noInsets = Insets.NONE;
        Insets threeButtons = Insets.of(0, 66, 0, 132);
        Insets gestureHandle = Insets.of(0, 66, 0, 44);
        Insets notch = Insets.of(0, 80, 0, 0);
        Insets threeButtonGestures = Insets.of(0, 0, 0, 132);
        Insets bottomGestures = Insets.of(0, 0, 0, 88);
        insetsCase(c, "3 buttons hidden", 29, FULLSCREEN, threeButtons, noInsets, notch, threeButtonGestures, "0 80 0 0 banner 0");
        insetsCase(c, "gesture navigation hidden", 29, FULLSCREEN, gestureHandle, noInsets, notch, bottomGestures,
                "0 80 0 0 banner 0");
        insetsCase(c, "3 buttons showing", 29, BARS_SHOWN, threeButtons, noInsets, notch, threeButtonGestures,
                "0 80 0 132 banner 0");
        insetsCase(c, "3 buttons hidden", 34, FULLSCREEN, threeButtons, noInsets, notch, threeButtonGestures, "0 80 0 0 banner 0");
        insetsCase(c, "gesture navigation hidden", 34, FULLSCREEN, gestureHandle, noInsets, notch, bottomGestures,
                "0 80 0 0 banner 0");
        insetsCase(c, "3 buttons showing", 34, BARS_SHOWN, threeButtons, threeButtons, notch, threeButtonGestures,
                "0 80 0 132 banner 0");
        insetsCase(c, "side gesture areas and a cut-out at the bottom", 30, FULLSCREEN, gestureHandle, noInsets,
                Insets.of(0, 80, 0, 50), Insets.of(30, 0, 30, 88), "30 80 30 50 banner 0");
        insetsCase(c, "only the navigation bar hidden", 26, NAVIGATION_HIDDEN, threeButtons,
                noInsets, notch, noInsets, "0 66 0 0 banner 0");
        insetsCase(c, "only the status bar hidden", 21, STATUS_HIDDEN, threeButtons, noInsets,
                null, noInsets, "0 0 0 132 banner 0");
        c.run("insets: bars hidden after the insets came are told at API level 29", new Check.Case() {
            @Override
            @SuppressWarnings("deprecation")
            public void run(Activity a) {
                android.os.Build.VERSION.SDK_INT = 29;
                AdHandleTest.Screen screen = new AdHandleTest.Screen();
                Host.SetScreenListener(screen);
                View decor = a.getWindow().getDecorView();
                SystemInsets.watch(a);
                decor.dispatchApplyWindowInsets(new WindowInsets(Insets.of(0, 66, 0, 132), Insets.NONE, null, Insets.NONE));
                decor.setSystemUiVisibility(FULLSCREEN);
                SystemInsets.visibilityChanged(a);
                Check.equal(Arrays.asList("0 0 0 0 banner 0", "0 66 0 132 banner 0", "0 0 0 0 banner 0"), screen.heard,
                        "heard");
            }
        });
        c.run("unchanged insets are not told again", new Check.Case() {
            @Override
            public void run(Activity a) {
                AdHandleTest.Screen screen = new AdHandleTest.Screen();
                Host.SetScreenListener(screen);
                Host.setSystemInsets(0, 10, 0, 20);
                Host.setSystemInsets(0, 10, 0, 20);
                Host.setSystemInsets(-3, 10, 0, 20);
                Check.equal(Arrays.asList("0 0 0 0 banner 0", "0 10 0 20 banner 0"), screen.heard, "heard");
            }
        });
        System.exit(c.finish());
    }
}
