// Methods that exercise the bridge's argument types and its failure paths.
package com.toyshelf.host.Testing;

import com.toyshelf.host.ICallBackListener;

public final class Probe {
    private Probe() {}

    public static void Take(boolean b, int i, long l, double d, String s) {
        Recorder.record("Testing.Probe", "Take", b, i, l, d, s, s == null ? -1 : s.length());
    }

    public static void TakeNull(Object o) { Recorder.record("Testing.Probe", "TakeNull", o); }

    /** The identity methods a host may use on a listener, without calling the game. */
    public static void Inspect(ICallBackListener l) {
        Recorder.record("Testing.Probe", "Inspect", l.equals(l), l.hashCode() == System.identityHashCode(l),
                l.toString().startsWith("com.toyshelf.host.ICallBackListener@"));
    }

    public static void Throw(String message) { throw new IllegalStateException(message); }
}
