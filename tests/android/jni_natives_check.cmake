# The JNI check of the app's build on a small fixture: SDL's Java HIDDeviceManager and one
# activity native, against our HID natives compiled on this machine (the symbol names do not
# depend on the target) and a stand-in for libSDL2's own. The check must pass with our natives
# and fail, naming the method, without them: the app would end at launch.
# Usage: cmake -DROOT=<repository> -DWORK=<scratch> -DCXX=<compiler> -DNM=<nm> -DJNI_INCLUDES=<a;b> -P ...
foreach(var ROOT WORK CXX NM JNI_INCLUDES)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
set(java ${WORK}/java/org/libsdl/app)
# Declared as SDL 2.30's Java declares them, with a comment that must not count.
file(WRITE ${java}/HIDDeviceManager.java "package org.libsdl.app;
public class HIDDeviceManager {
    /* the native side registers itself: native void NotAMethod(); */
    private native void HIDDeviceRegisterCallback();
    private native void HIDDeviceReleaseCallback();
    native void HIDDeviceConnected(int deviceID, String identifier, int vendorId, int productId,
        String serial_number, int release_number, String manufacturer_string, String product_string,
        int interface_number, int interface_class, int interface_subclass, int interface_protocol,
        boolean bBluetooth);
    native void HIDDeviceOpenPending(int deviceID);
    native void HIDDeviceOpenResult(int deviceID, boolean opened);
    native void HIDDeviceDisconnected(int deviceID);
    native void HIDDeviceInputReport(int deviceID, byte[] report);
    native void HIDDeviceFeatureReport(int deviceID, byte[] report);
}
")
file(WRITE ${java}/SDLActivity.java "package org.libsdl.app;
public class SDLActivity {
    public static native String nativeGetVersion();
}
class SDLInputConnection {
    public static native void nativeCommitText(String text, int newCursorPosition);
}
")
file(WRITE ${WORK}/sdl.c "void Java_org_libsdl_app_SDLActivity_nativeGetVersion(void) {}
void Java_org_libsdl_app_SDLInputConnection_nativeCommitText(void) {}
")
set(includes "")
foreach(dir ${JNI_INCLUDES})
  list(APPEND includes -isystem ${dir})
endforeach()
execute_process(COMMAND ${CXX} -std=c++20 -Wall -Wextra -Werror ${includes} -c
    ${ROOT}/android/app/src/main/cpp/sdl_hid_natives.cpp -o ${WORK}/hid.o
  RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "sdl_hid_natives.cpp does not compile:\n${err}")
endif()
execute_process(COMMAND ${CXX} -x c -c ${WORK}/sdl.c -o ${WORK}/sdl.o RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the stand-in for libSDL2 does not compile")
endif()

set(check ${ROOT}/android/app/src/main/cpp/check_jni_natives.cmake)
execute_process(COMMAND ${CMAKE_COMMAND} -DJAVA_DIR=${WORK}/java "-DFILES=${WORK}/sdl.o;${WORK}/hid.o" -DNM=${NM}
    -P ${check} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "10 native methods")
  message(FATAL_ERROR "The natives are reported missing with ours in place:\n${out}${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DJAVA_DIR=${WORK}/java -DFILES=${WORK}/sdl.o -DNM=${NM}
    -P ${check} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0 OR NOT err MATCHES "HIDDeviceManager.java: HIDDeviceRegisterCallback")
  message(FATAL_ERROR "Without our natives the check passes or names the wrong method:\n${out}${err}")
endif()
message(STATUS "the JNI check passes with the HID natives and stops the build without them")
