// Loads the game's native library from a class of the app's loader, as an app's activity does.
package com.toyshelf.host.Testing;

public final class Loader {
    private Loader() {}

    public static void load(String path) { System.load(path); }
}
