// Test double of the host's class that opens another app.
package com.toyshelf.host.Jump;

import com.toyshelf.host.Testing.Recorder;

public final class JumpAppHandle {
    private JumpAppHandle() {}

    public static void Jump(String packageName) { Recorder.record("Jump.JumpAppHandle", "Jump", packageName); }
}
