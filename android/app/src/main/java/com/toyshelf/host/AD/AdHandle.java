// Ads and rewarded videos as plain dialogs and views until an ad network is chosen. Every video
// request is answered exactly once: watched, skipped, dismissed, or failed for want of a screen.
// The banner sits above the system's bottom inset, and the game hears its height through Host.
package com.toyshelf.host.AD;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.DialogInterface;
import android.graphics.Color;
import android.util.Log;
import android.view.Gravity;
import android.view.View;
import android.view.ViewGroup;
import android.widget.FrameLayout;
import android.widget.TextView;
import android.widget.Toast;
import com.toyshelf.game.R;
import com.toyshelf.host.Host;
import com.toyshelf.host.ICallBackListener;

public final class AdHandle {
    // Codes the game's failure callbacks receive; the game grants nothing for any of them.
    public static final int FAIL_SKIPPED = 1;
    public static final int FAIL_DISMISSED = 2;
    public static final int FAIL_NO_SCREEN = 3;

    private static View banner;
    private static View mrec;

    // The banner follows the bottom inset: navigation modes change and phones fold.
    static {
        Host.watchInsets(new Runnable() {
            @Override
            public void run() { placeBanner(); }
        });
    }

    private AdHandle() {}

    private static void placeBanner() {
        View view = banner;
        if (view == null || !(view.getLayoutParams() instanceof FrameLayout.LayoutParams)) return;
        FrameLayout.LayoutParams params = (FrameLayout.LayoutParams) view.getLayoutParams();
        if (params.bottomMargin == Host.bottomInset()) return;
        params.bottomMargin = Host.bottomInset();
        view.setLayoutParams(params);
    }

    public static void ShowVideoAD(final ICallBackListener listener) {
        if (listener == null) return;
        final Outcome outcome = new Outcome(listener);
        boolean shown = Host.onUiThread(new Runnable() {
            @Override
            public void run() {
                Activity a = Host.activity();
                if (a == null) {
                    outcome.fail(FAIL_NO_SCREEN);
                    return;
                }
                AlertDialog.Builder dialog = new AlertDialog.Builder(a)
                        .setTitle(R.string.video_title)
                        .setMessage(R.string.video_message)
                        .setPositiveButton(R.string.video_watched, new DialogInterface.OnClickListener() {
                            @Override
                            public void onClick(DialogInterface d, int which) { outcome.succeed(); }
                        })
                        .setNegativeButton(R.string.video_skip, new DialogInterface.OnClickListener() {
                            @Override
                            public void onClick(DialogInterface d, int which) { outcome.fail(FAIL_SKIPPED); }
                        })
                        .setOnCancelListener(new DialogInterface.OnCancelListener() {
                            @Override
                            public void onCancel(DialogInterface d) { outcome.fail(FAIL_DISMISSED); }
                        })
                        // Also gone without a click or a cancel: the activity closed under it.
                        .setOnDismissListener(new DialogInterface.OnDismissListener() {
                            @Override
                            public void onDismiss(DialogInterface d) { outcome.fail(FAIL_DISMISSED); }
                        });
                try {
                    dialog.show();
                } catch (RuntimeException e) {
                    // The activity's window went between the post and now.
                    Log.w(Host.TAG, "the video could not be shown: " + e);
                    outcome.fail(FAIL_NO_SCREEN);
                }
            }
        });
        if (!shown) outcome.fail(FAIL_NO_SCREEN);
    }

    public static void ShowSplashAd() { showAdDialog("splash"); }

    public static void ShowInterstitialAd() { showAdDialog("interstitial"); }

    public static void ShowFullInterstitialAd() { showAdDialog("full-screen interstitial"); }

    public static void ShowBannerAd() {
        Host.onUiThread(new Runnable() {
            @Override
            public void run() {
                banner = showView(banner, Gravity.BOTTOM | Gravity.CENTER_HORIZONTAL);
                Host.setBannerHeight(banner != null ? banner.getLayoutParams().height : 0);
            }
        });
    }

    public static void HideBannerAd() {
        Host.onUiThread(new Runnable() {
            @Override
            public void run() {
                banner = hideView(banner);
                Host.setBannerHeight(0);
            }
        });
    }

    public static void ShowMrecAd() {
        Host.onUiThread(new Runnable() {
            @Override
            public void run() { mrec = showView(mrec, Gravity.CENTER); }
        });
    }

    public static void HideMrecAd() {
        Host.onUiThread(new Runnable() {
            @Override
            public void run() { mrec = hideView(mrec); }
        });
    }

    public static void ShowToast(final String msg) {
        Host.onUiThread(new Runnable() {
            @Override
            public void run() {
                Activity a = Host.activity();
                if (a != null) Toast.makeText(a, msg == null ? "" : msg, Toast.LENGTH_SHORT).show();
            }
        });
    }

    private static void showAdDialog(final String kind) {
        Log.i(Host.TAG, "ad: " + kind);
        Host.onUiThread(new Runnable() {
            @Override
            public void run() {
                Activity a = Host.activity();
                if (a == null) return;
                try {
                    new AlertDialog.Builder(a)
                            .setTitle(R.string.ad_title)
                            .setMessage(kind)
                            .setPositiveButton(R.string.ad_close, null)
                            .show();
                } catch (RuntimeException e) {
                    Log.w(Host.TAG, "the ad could not be shown: " + e);
                }
            }
        });
    }

    // A placeholder ad view over the game, on the UI thread; kept when already shown.
    private static View showView(View current, int gravity) {
        Activity a = Host.activity();
        if (a == null) return current;
        if (current != null && current.getParent() != null) return current;
        TextView view = new TextView(a);
        view.setText(R.string.banner_text);
        view.setGravity(Gravity.CENTER);
        view.setBackgroundColor(Color.argb(200, 40, 40, 40));
        view.setTextColor(Color.WHITE);
        float density = a.getResources().getDisplayMetrics().density;
        // The standard banner is 320 x 50 dp, the medium rectangle 300 x 250 dp.
        boolean isBanner = (gravity & Gravity.BOTTOM) != 0;
        int width = (int) ((isBanner ? 320 : 300) * density);
        int height = (int) ((isBanner ? 50 : 250) * density);
        FrameLayout.LayoutParams params = new FrameLayout.LayoutParams(width, height, gravity);
        // Above the navigation bar while it shows, where it can be tapped.
        if (isBanner) params.bottomMargin = Host.bottomInset();
        a.addContentView(view, params);
        return view;
    }

    private static View hideView(View current) {
        if (current != null && current.getParent() instanceof ViewGroup) {
            ((ViewGroup) current.getParent()).removeView(current);
        }
        return null;
    }

    // Passes on the first answer only: a dialog may be both clicked and then dismissed.
    private static final class Outcome {
        private final ICallBackListener listener;
        private boolean answered;

        Outcome(ICallBackListener listener) { this.listener = listener; }

        synchronized boolean take() {
            if (answered) return false;
            answered = true;
            return true;
        }

        void succeed() {
            if (take()) listener.SucceedCb();
        }

        void fail(int code) {
            if (take()) listener.FailCb(code);
        }
    }
}
