// Stand-in of the Android API for running the host layer on a desktop JVM: what the host layer
// calls, written from Android's documentation, recording into com.toyshelf.standin.Device.
package android.net;

public abstract class Uri {
    public static Uri parse(final String uriString) {
        return new Uri() {
            @Override
            public String toString() { return uriString; }

            @Override
            public String getScheme() {
                int colon = uriString.indexOf(':');
                return colon < 0 ? null : uriString.substring(0, colon);
            }
        };
    }

    public abstract String getScheme();

    // Everything but letters, digits and "_-!.~'()*" is percent-encoded as UTF-8.
    public static String encode(String s) {
        if (s == null) return null;
        StringBuilder out = new StringBuilder();
        for (byte b : s.getBytes(java.nio.charset.StandardCharsets.UTF_8)) {
            char c = (char) (b & 0xff);
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || "_-!.~'()*".indexOf(c) >= 0) {
                out.append(c);
            } else {
                out.append('%').append(String.format("%02X", b & 0xff));
            }
        }
        return out.toString();
    }
}
