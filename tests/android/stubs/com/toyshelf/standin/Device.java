// The stand-ins' shared state: the UI thread's queue, the dialogs shown, the views laid over the
// game, what was started, vibrated, toasted and logged. Tests reset it before each case.
package com.toyshelf.standin;

import android.app.AlertDialog;
import android.content.Intent;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

public final class Device {
    private Device() {}

    /** Work posted to the UI thread, run only when a test calls runUiThread. */
    public static final List<Runnable> uiQueue = new ArrayList<Runnable>();
    public static final List<AlertDialog> dialogs = new ArrayList<AlertDialog>();
    public static final List<Intent> started = new ArrayList<Intent>();
    public static final List<String> vibrations = new ArrayList<String>();
    public static final List<String> toasts = new ArrayList<String>();
    public static final List<String> log = new ArrayList<String>();
    /** Packages with a launcher activity. */
    public static final Set<String> installed = new HashSet<String>();
    /** URI schemes some installed app opens ("market", "https"). */
    public static final Set<String> schemes = new HashSet<String>();
    public static float density = 1f;
    public static boolean hasVibrator = true;
    /** Makes showing a dialog fail as it does once the activity's window is gone. */
    public static boolean windowGone;
    /** The stream the volume keys change (-1: the default, the ringer between sounds). */
    public static int volumeStream = -1;
    /** Audio focus requests and abandons, in order, and whether a request is granted. */
    public static final List<String> focus = new ArrayList<String>();
    public static boolean focusGranted = true;
    /** The listener of the focus request held, for a test to play other apps taking it. */
    public static android.media.AudioManager.OnAudioFocusChangeListener focusListener;

    public static void reset() {
        uiQueue.clear();
        dialogs.clear();
        started.clear();
        vibrations.clear();
        toasts.clear();
        log.clear();
        installed.clear();
        schemes.clear();
        density = 1f;
        hasVibrator = true;
        windowGone = false;
        volumeStream = -1;
        focus.clear();
        focusGranted = true;
        focusListener = null;
        android.os.Build.VERSION.SDK_INT = 34;
    }

    /** Runs what was posted, and what that posts in turn, until the queue is empty. */
    public static void runUiThread() {
        while (!uiQueue.isEmpty()) uiQueue.remove(0).run();
    }

    public static AlertDialog lastDialog() { return dialogs.isEmpty() ? null : dialogs.get(dialogs.size() - 1); }
}
