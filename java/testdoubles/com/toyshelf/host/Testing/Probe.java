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

    private static Thread last;

    /** Records the Java thread the call came on, and keeps it for NoteLastThreadAlive. */
    public static void NoteThread() {
        Thread t = Thread.currentThread();
        synchronized (Probe.class) {
            last = t;
        }
        Recorder.record("Testing.Probe", "NoteThread", t.getId(), t.getName());
    }

    /** Whether the thread of the last NoteThread is still attached (alive, as Java sees it). */
    public static void NoteLastThreadAlive() {
        Thread t;
        synchronized (Probe.class) {
            t = last;
        }
        Recorder.record("Testing.Probe", "LastThreadAlive", t != null && t.isAlive());
    }
}
