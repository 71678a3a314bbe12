// The native half of SDL's Java HIDDeviceManager, for an SDL built without its controller code.
// SDLActivity creates the manager at every start and its constructor calls a native method: if
// none is found the app ends before the game starts. Game controllers are not used, so each
// call does nothing; the manager then never starts looking for devices.
// Names as SDL 2.30's Java declares them; the build compares them with SDL's Java sources
// (check_jni_natives.cmake), so a release that renames one stops the build, not the app.
#include <jni.h>

#define TOYSHELF_HID_NATIVE(name) JNIEXPORT void JNICALL Java_org_libsdl_app_HIDDeviceManager_##name

extern "C" {

TOYSHELF_HID_NATIVE(HIDDeviceRegisterCallback)(JNIEnv*, jobject) {}
TOYSHELF_HID_NATIVE(HIDDeviceReleaseCallback)(JNIEnv*, jobject) {}
TOYSHELF_HID_NATIVE(HIDDeviceConnected)(JNIEnv*, jobject, jint, jstring, jint, jint, jstring, jint, jstring,
                                        jstring, jint, jint, jint, jint, jboolean) {}
TOYSHELF_HID_NATIVE(HIDDeviceOpenPending)(JNIEnv*, jobject, jint) {}
TOYSHELF_HID_NATIVE(HIDDeviceOpenResult)(JNIEnv*, jobject, jint, jboolean) {}
TOYSHELF_HID_NATIVE(HIDDeviceDisconnected)(JNIEnv*, jobject, jint) {}
TOYSHELF_HID_NATIVE(HIDDeviceInputReport)(JNIEnv*, jobject, jint, jbyteArray) {}
// The answer to a report request: one name in 2.30, the other in later releases.
TOYSHELF_HID_NATIVE(HIDDeviceFeatureReport)(JNIEnv*, jobject, jint, jbyteArray) {}
TOYSHELF_HID_NATIVE(HIDDeviceReportResponse)(JNIEnv*, jobject, jint, jbyteArray) {}

}  // extern "C"
