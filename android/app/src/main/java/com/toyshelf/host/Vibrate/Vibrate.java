// Timed vibrations through the system's Vibrator service.
package com.toyshelf.host.Vibrate;

import android.app.Activity;
import android.content.Context;
import android.os.Build;
import android.os.VibrationEffect;
import android.os.Vibrator;
import com.toyshelf.host.Host;

public final class Vibrate {
    private Vibrate() {}

    public static void Play(long time) {
        Activity a = Host.activity();
        if (a == null || time <= 0) return;
        Vibrator v = (Vibrator) a.getSystemService(Context.VIBRATOR_SERVICE);
        if (v == null || !v.hasVibrator()) return;
        if (Build.VERSION.SDK_INT >= 26) {
            v.vibrate(VibrationEffect.createOneShot(time, VibrationEffect.DEFAULT_AMPLITUDE));
        } else {
            vibrateBefore26(v, time);
        }
    }

    @SuppressWarnings("deprecation")
    private static void vibrateBefore26(Vibrator v, long time) { v.vibrate(time); }
}
