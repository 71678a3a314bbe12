// Collects the calls that reach the test doubles, for the native test to read back.
package com.toyshelf.host.Testing;

import java.util.ArrayList;
import java.util.List;

public final class Recorder {
    private static final List<String> calls = new ArrayList<>();

    private Recorder() {}

    /** Records "Class.Method(arg, arg)"; `className` is relative to the host package. */
    public static synchronized void record(String className, String method, Object... args) {
        StringBuilder line = new StringBuilder(className).append('.').append(method).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) line.append(", ");
            line.append(args[i]);
        }
        calls.add(line.append(')').toString());
    }

    /** The calls recorded since the last drain, oldest first. */
    public static synchronized String[] drain() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }
}
