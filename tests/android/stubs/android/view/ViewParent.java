// Compile-only stand-in of the Android API (signatures only), for checking the host layer here.
package android.view;
public interface ViewParent {}
