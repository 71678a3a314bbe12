// Opens another app: its launcher activity when installed, otherwise its store page.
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
                Intent intent = a.getPackageManager().getLaunchIntentForPackage(packageName);
                if (intent == null) {
                    intent = new Intent(Intent.ACTION_VIEW, Uri.parse("market://details?id=" + Uri.encode(packageName)));
                }
                intent.addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
                try {
                    a.startActivity(intent);
                } catch (ActivityNotFoundException e) {
                    Log.w(Host.TAG, "nothing can open " + packageName);
                }
            }
        });
    }
}
