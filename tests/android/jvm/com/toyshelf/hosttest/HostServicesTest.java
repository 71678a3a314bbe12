// Vibration, the jump to another app and the system's insets call the Android APIs they should,
// at each API level they branch on.
package com.toyshelf.hosttest;

import android.app.Activity;
import android.content.Intent;
import android.graphics.Insets;
import android.view.DisplayCutout;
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

    private static void insetsCase(Check c, final int sdk, final String expected) {
        c.run("system insets at API level " + sdk, new Check.Case() {
            @Override
            public void run(Activity a) {
                android.os.Build.VERSION.SDK_INT = sdk;
                AdHandleTest.Screen screen = new AdHandleTest.Screen();
                Host.SetScreenListener(screen);
                SystemInsets.watch(a);
                // Status bar 24 px, a cut-out 80 px deep at the top, a 40 px gesture area below.
                WindowInsets insets = new WindowInsets(0, 24, 0, 0,
                        new DisplayCutout(Insets.of(0, 80, 0, 0), Collections.<android.graphics.Rect>emptyList()),
                        Insets.of(0, 0, 0, 40));
                a.getWindow().getDecorView().dispatchApplyWindowInsets(insets);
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

        insetsCase(c, 21, "0 24 0 0 banner 0");
        insetsCase(c, 28, "0 80 0 0 banner 0");
        insetsCase(c, 29, "0 80 0 40 banner 0");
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
