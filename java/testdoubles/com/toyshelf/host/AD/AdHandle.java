// Test double of the host's advertising class; rewarded videos wait for the test to answer them.
package com.toyshelf.host.AD;

import com.toyshelf.host.ICallBackListener;
import com.toyshelf.host.Testing.Recorder;
import java.util.ArrayList;
import java.util.List;

public final class AdHandle {
    private static final List<ICallBackListener> listeners = new ArrayList<>();

    private AdHandle() {}

    public static void ShowVideoAD(ICallBackListener listener) {
        synchronized (listeners) {
            listeners.add(listener);
        }
        Recorder.record("AD.AdHandle", "ShowVideoAD", listener == null ? "null" : "ICallBackListener");
    }

    public static void ShowSplashAd() { Recorder.record("AD.AdHandle", "ShowSplashAd"); }

    public static void ShowInterstitialAd() { Recorder.record("AD.AdHandle", "ShowInterstitialAd"); }

    public static void ShowFullInterstitialAd() { Recorder.record("AD.AdHandle", "ShowFullInterstitialAd"); }

    public static void ShowBannerAd() { Recorder.record("AD.AdHandle", "ShowBannerAd"); }

    public static void HideBannerAd() { Recorder.record("AD.AdHandle", "HideBannerAd"); }

    public static void ShowMrecAd() { Recorder.record("AD.AdHandle", "ShowMrecAd"); }

    public static void HideMrecAd() { Recorder.record("AD.AdHandle", "HideMrecAd"); }

    public static void ShowToast(String msg) { Recorder.record("AD.AdHandle", "ShowToast", msg); }

    /** Reports success for the i-th video request from a new thread, and waits for it. */
    public static void succeed(int i) throws InterruptedException {
        answerFromNewThread(() -> listener(i).SucceedCb());
    }

    /** Reports failure with `code` for the i-th video request from a new thread, and waits for it. */
    public static void fail(int i, int code) throws InterruptedException {
        answerFromNewThread(() -> listener(i).FailCb(code));
    }

    /** Forgets every request, as a new run of the host would. */
    public static void reset() {
        synchronized (listeners) {
            listeners.clear();
        }
    }

    private static ICallBackListener listener(int i) {
        synchronized (listeners) {
            return listeners.get(i);
        }
    }

    private static void answerFromNewThread(Runnable answer) throws InterruptedException {
        Thread t = new Thread(answer, "ad-sdk");
        t.start();
        t.join();
    }
}
