// A small case runner for the host layer's tests on a desktop JVM: each case starts from a fresh
// device and activity; the run ends with "N passed, N failed" and fails when any case does.
package com.toyshelf.hosttest;

import android.app.Activity;
import com.toyshelf.host.AD.AdHandle;
import com.toyshelf.host.Host;
import com.toyshelf.standin.Device;
import java.util.ArrayList;
import java.util.List;
import java.util.Objects;

final class Check {
    interface Case {
        void run(Activity activity) throws Exception;
    }

    private final List<String> failures = new ArrayList<String>();
    private int passed;

    void run(String name, Case body) {
        Activity activity = fresh();
        try {
            body.run(activity);
            passed++;
            System.out.println("[ OK ] " + name);
        } catch (Throwable t) {
            failures.add(name);
            System.out.println("[FAIL] " + name + ": " + t);
            for (StackTraceElement e : t.getStackTrace()) {
                if (e.getClassName().startsWith("com.toyshelf")) System.out.println("         at " + e);
            }
        }
    }

    int finish() {
        System.out.println(passed + " passed, " + failures.size() + " failed");
        return failures.isEmpty() ? 0 : 1;
    }

    // A new activity, attached, with nothing of the last case left in the host layer.
    private static Activity fresh() {
        Device.reset();
        Host.SetScreenListener(null);
        Host.setSystemInsets(0, 0, 0, 0);
        Activity leftover = Host.activity();
        if (leftover != null) {
            AdHandle.HideBannerAd();
            AdHandle.HideMrecAd();
            Device.runUiThread();
            Host.detach(leftover);
        }
        Host.setBannerHeight(0);
        Device.reset();
        Activity a = new Activity();
        Host.attach(a);
        return a;
    }

    static void equal(Object expected, Object actual, String what) {
        if (!Objects.equals(expected, actual)) {
            throw new AssertionError(what + ": expected <" + expected + "> but was <" + actual + ">");
        }
    }

    static void check(boolean condition, String what) {
        if (!condition) throw new AssertionError(what);
    }
}
