// Opens another app: its launcher activity when installed, otherwise its store page in the store
// app, or on the store's web site when no store app is there. Seeing whether another app is
// installed needs the manifest's <queries> on Android 11 and later.
package com.toyshelf.host.Jump;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.util.Log;
import com.toyshelf.host.Host;

public final class JumpAppHandle {
    private JumpAppHandle() {}

    public static void Jump(final String packageName) {
        if (packageName == null || packageName.isEmpty()) return;
        Host.onUiThread(new Runnable() {
            @Override
            public void run() {
                Activity a = Host.activity();
                if (a == null) return;
                String id = Uri.encode(packageName);
                Intent launch = a.getPackageManager().getLaunchIntentForPackage(packageName);
                Intent[] tries = {
                    launch,
                    new Intent(Intent.ACTION_VIEW, Uri.parse("market://details?id=" + id)),
                    new Intent(Intent.ACTION_VIEW, Uri.parse("https://play.google.com/store/apps/details?id=" + id))
                };
                for (Intent intent : tries) {
                    if (intent == null) continue;
                    intent.addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
                    try {
                        a.startActivity(intent);
                        return;
                    } catch (ActivityNotFoundException e) {
                        // The next way, if any.
                    }
                }
                Log.w(Host.TAG, "nothing can open " + packageName);
            }
        });
    }
}
