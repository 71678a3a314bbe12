// Compile-only stand-in of the Android API (signatures only), for checking the host layer here.
package org.libsdl.app;
// SDL's activity; its real source comes from SDL's own tree.
public class SDLActivity extends android.app.Activity {}
