// Rewarded videos reach the game's listener exactly once with the right answer, whatever the
// player or the system does with the dialog; the banner leaves the gesture area free and tells
// the game its height.
package com.toyshelf.hosttest;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.DialogInterface;
import android.view.View;
import android.widget.FrameLayout;
import com.toyshelf.host.AD.AdHandle;
import com.toyshelf.host.Host;
import com.toyshelf.host.ICallBackListener;
import com.toyshelf.host.IScreenListener;
import com.toyshelf.standin.Device;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

public final class AdHandleTest {
    static final class Answers implements ICallBackListener {
        final List<String> calls = new ArrayList<String>();

        @Override
        public void SucceedCb() { calls.add("SucceedCb"); }

        @Override
        public void FailCb(int code) { calls.add("FailCb " + code); }
    }

    static final class Screen implements IScreenListener {
        final List<String> heard = new ArrayList<String>();

        @Override
        public void InsetsChanged(int left, int top, int right, int bottom, int bannerHeight) {
            heard.add(left + " " + top + " " + right + " " + bottom + " banner " + bannerHeight);
        }

        String last() { return heard.isEmpty() ? null : heard.get(heard.size() - 1); }
    }

    // What the player or the system does to a video dialog that is showing.
    interface Action {
        void on(AlertDialog dialog);
    }

    static final Action WATCH = new Action() {
        @Override
        public void on(AlertDialog d) { d.getButton(DialogInterface.BUTTON_POSITIVE).performClick(); }
    };
    static final Action SKIP = new Action() {
        @Override
        public void on(AlertDialog d) { d.getButton(DialogInterface.BUTTON_NEGATIVE).performClick(); }
    };
    // The back key on a dialog.
    static final Action CANCEL = new Action() {
        @Override
        public void on(AlertDialog d) { d.cancel(); }
    };
    // Gone without an answer, as when the activity closes.
    static final Action DISMISS = new Action() {
        @Override
        public void on(AlertDialog d) { d.dismiss(); }
    };

    private static void videoCase(Check c, String name, final Action action, final String expected) {
        c.run("video " + name + " answers " + expected + " once", new Check.Case() {
            @Override
            public void run(Activity a) {
                Answers answers = new Answers();
                AdHandle.ShowVideoAD(answers);
                Check.equal(Arrays.asList(), answers.calls, "answers before the UI thread ran");
                Device.runUiThread();
                AlertDialog dialog = Device.lastDialog();
                Check.check(dialog != null && dialog.isShowing(), "a dialog shows");
                action.on(dialog);
                // Whatever follows (a late click, the dismissal after the click) answers nothing more.
                for (Action more : new Action[] {WATCH, SKIP, CANCEL, DISMISS}) more.on(dialog);
                Check.equal(Arrays.asList(expected), answers.calls, "answers");
                Check.check(!dialog.isShowing(), "the dialog is gone");
            }
        });
    }

    private static void noScreenCase(Check c, String name, final Check.Case setUp) {
        c.run("video " + name + " answers FailCb " + AdHandle.FAIL_NO_SCREEN + " once", new Check.Case() {
            @Override
            public void run(Activity a) throws Exception {
                Answers answers = new Answers();
                setUp.run(a);
                AdHandle.ShowVideoAD(answers);
                Device.runUiThread();
                Check.equal(Arrays.asList("FailCb " + AdHandle.FAIL_NO_SCREEN), answers.calls, "answers");
                Check.equal(0, Device.dialogs.size(), "dialogs shown");
            }
        });
    }

    public static void main(String[] args) {
        Check c = new Check();
        videoCase(c, "watched", WATCH, "SucceedCb");
        videoCase(c, "skipped", SKIP, "FailCb " + AdHandle.FAIL_SKIPPED);
        videoCase(c, "cancelled", CANCEL, "FailCb " + AdHandle.FAIL_DISMISSED);
        videoCase(c, "dismissed", DISMISS, "FailCb " + AdHandle.FAIL_DISMISSED);

        noScreenCase(c, "without an activity", new Check.Case() {
            @Override
            public void run(Activity a) { Host.detach(a); }
        });
        noScreenCase(c, "while the activity finishes", new Check.Case() {
            @Override
            public void run(Activity a) { a.finish(); }
        });
        noScreenCase(c, "whose window is gone", new Check.Case() {
            @Override
            public void run(Activity a) { Device.windowGone = true; }
        });
        c.run("video whose activity went before the UI thread ran answers FailCb 3 once", new Check.Case() {
            @Override
            public void run(Activity a) {
                Answers answers = new Answers();
                AdHandle.ShowVideoAD(answers);
                Host.detach(a);
                Device.runUiThread();
                Check.equal(Arrays.asList("FailCb " + AdHandle.FAIL_NO_SCREEN), answers.calls, "answers");
            }
        });
        c.run("two videos at once are answered each on its own", new Check.Case() {
            @Override
            public void run(Activity a) {
                Answers first = new Answers();
                Answers second = new Answers();
                AdHandle.ShowVideoAD(first);
                AdHandle.ShowVideoAD(second);
                Device.runUiThread();
                SKIP.on(Device.dialogs.get(0));
                WATCH.on(Device.dialogs.get(1));
                Check.equal(Arrays.asList("FailCb " + AdHandle.FAIL_SKIPPED), first.calls, "first");
                Check.equal(Arrays.asList("SucceedCb"), second.calls, "second");
            }
        });

        c.run("the banner sits above the bottom inset and the game hears its height", new Check.Case() {
            @Override
            public void run(Activity a) {
                Device.density = 2.5f;
                Host.setSystemInsets(0, 60, 0, 48);
                Screen screen = new Screen();
                Host.SetScreenListener(screen);
                Check.equal("0 60 0 48 banner 0", screen.last(), "heard at once");
                AdHandle.ShowBannerAd();
                AdHandle.ShowBannerAd();
                Device.runUiThread();
                FrameLayout content = a.standinContent();
                Check.equal(1, content.getChildCount(), "banner views");
                View banner = content.getChildAt(0);
                FrameLayout.LayoutParams p = (FrameLayout.LayoutParams) banner.getLayoutParams();
                Check.equal(800, p.width, "width (320 dp)");
                Check.equal(125, p.height, "height (50 dp)");
                Check.equal(48, p.bottomMargin, "bottom margin");
                Check.equal("0 60 0 48 banner 125", screen.last(), "heard with the banner");
                // The navigation bar goes (another navigation mode, a fold): the banner follows.
                Host.setSystemInsets(0, 60, 0, 0);
                Check.equal(0, ((FrameLayout.LayoutParams) banner.getLayoutParams()).bottomMargin,
                        "bottom margin without the bar");
                Check.equal("0 60 0 0 banner 125", screen.last(), "heard without the bar");
                AdHandle.HideBannerAd();
                Device.runUiThread();
                Check.equal(0, content.getChildCount(), "banner views once hidden");
                Check.equal("0 60 0 0 banner 0", screen.last(), "heard once hidden");
            }
        });
        c.run("the banner without an activity reports no height", new Check.Case() {
            @Override
            public void run(Activity a) {
                Screen screen = new Screen();
                Host.SetScreenListener(screen);
                Host.detach(a);
                AdHandle.ShowBannerAd();
                Device.runUiThread();
                Check.equal(Arrays.asList("0 0 0 0 banner 0"), screen.heard, "heard");
            }
        });
        c.run("a toast shows its text", new Check.Case() {
            @Override
            public void run(Activity a) {
                AdHandle.ShowToast("saved");
                AdHandle.ShowToast(null);
                Device.runUiThread();
                Check.equal(Arrays.asList("saved", ""), Device.toasts, "toasts");
            }
        });
        System.exit(c.finish());
    }
}
