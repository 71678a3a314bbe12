// Writes a jar of the Java 8 class library's signatures (from the JDK's ct.sym), for ProGuard to
// resolve our classes against. The signatures carry the newer JDK's class-file version, which the
// ProGuard that Debian ships cannot read; the version is lowered to Java 8's, as the
// signatures themselves are of Java 8's API.
// Usage: java Java8Library <jdk home> <out.jar>
import java.io.ByteArrayOutputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.Enumeration;
import java.util.HashSet;
import java.util.Set;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import java.util.zip.ZipOutputStream;

public final class Java8Library {
    private Java8Library() {}

    public static void main(String[] args) throws IOException {
        Set<String> written = new HashSet<String>();
        try (ZipFile ctSym = new ZipFile(args[0] + "/lib/ct.sym");
                ZipOutputStream out = new ZipOutputStream(new FileOutputStream(args[1]))) {
            Enumeration<? extends ZipEntry> entries = ctSym.entries();
            while (entries.hasMoreElements()) {
                ZipEntry e = entries.nextElement();
                // "879/java.base/java/lang/Object.sig": releases 8, 7 and 9 share this file.
                String[] parts = e.getName().split("/", 3);
                if (parts.length < 3 || !parts[0].contains("8") || !parts[2].endsWith(".sig")) continue;
                String name = parts[2].substring(0, parts[2].length() - 4) + ".class";
                if (!written.add(name)) continue;
                byte[] bytes = read(ctSym.getInputStream(e));
                bytes[6] = 0;
                bytes[7] = 52;
                out.putNextEntry(new ZipEntry(name));
                out.write(bytes);
                out.closeEntry();
            }
        }
        if (written.isEmpty()) throw new IOException("no Java 8 signatures in " + args[0] + "/lib/ct.sym");
    }

    private static byte[] read(InputStream in) throws IOException {
        ByteArrayOutputStream buffer = new ByteArrayOutputStream();
        byte[] chunk = new byte[8192];
        for (int n; (n = in.read(chunk)) > 0;) buffer.write(chunk, 0, n);
        in.close();
        return buffer.toByteArray();
    }
}
