# Builds the app's manifest and resources with aapt against Android's framework resources (Debian's
# android-framework-res, API level 29), with the launcher icon the media tool drew, and fails
# unless the app shows an icon, the game's own theme, portrait, and the launcher-activity query
# that lets the jump to another app see it installed.
# Usage: cmake -DROOT=<repository> -DASSETS=<build's asset folder> -DWORK=<scratch> -P resources_check.cmake
find_program(AAPT aapt REQUIRED)
set(framework /usr/share/android-framework-res/framework-res.apk)
if(NOT EXISTS ${framework})
  message(FATAL_ERROR "No ${framework}: install android-framework-res (make deps does)")
endif()
set(icon ${ASSETS}/Sprites/app_icon.png)
if(NOT EXISTS ${icon})
  message(FATAL_ERROR "No ${icon}: the media tool draws it (target toyshelf_assets)")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/res/mipmap-xxxhdpi)
# The Android Gradle plugin adds the package from the build's namespace; aapt wants it written.
file(READ ${ROOT}/android/app/src/main/AndroidManifest.xml manifest)
string(REPLACE "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\">"
  "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" package=\"com.toyshelf.game\">"
  manifest "${manifest}")
# Android 10's resources cannot name an attribute of API level 31: checked as text, then left out.
string(FIND "${manifest}" "android:dataExtractionRules=\"@xml/data_extraction_rules\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "The application has no data extraction rules for Android 12 and later")
endif()
string(REGEX REPLACE "android:dataExtractionRules=\"[^\"]*\"" "" manifest "${manifest}")
file(WRITE ${WORK}/AndroidManifest.xml "${manifest}")
# What app/build.gradle's packIcon does.
file(COPY_FILE ${icon} ${WORK}/res/mipmap-xxxhdpi/ic_launcher.png)
foreach(layer foreground background)
  if(NOT EXISTS ${ASSETS}/Sprites/app_icon_${layer}.png)
    message(FATAL_ERROR "No ${ASSETS}/Sprites/app_icon_${layer}.png for the adaptive icon")
  endif()
  file(COPY_FILE ${ASSETS}/Sprites/app_icon_${layer}.png ${WORK}/res/mipmap-xxxhdpi/ic_launcher_${layer}.png)
endforeach()
execute_process(COMMAND ${AAPT} package -f -M ${WORK}/AndroidManifest.xml
    -S ${ROOT}/android/app/src/main/res -S ${WORK}/res --auto-add-overlay -I ${framework}
    --min-sdk-version 21 --target-sdk-version 29 -F ${WORK}/resources.ap_
  RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "aapt cannot build the app's resources:\n${err}")
endif()
execute_process(COMMAND ${AAPT} dump badging ${WORK}/resources.ap_ OUTPUT_VARIABLE badging)
execute_process(COMMAND ${AAPT} dump xmltree ${WORK}/resources.ap_ AndroidManifest.xml OUTPUT_VARIABLE tree)
execute_process(COMMAND ${AAPT} dump resources ${WORK}/resources.ap_ OUTPUT_VARIABLE table)
set(expect_badging "application-icon-640:'res/mipmap-anydpi-v26/ic_launcher.xml'"
  "launchable-activity: name='com.toyshelf.game.ToyshelfActivity'" "sdkVersion:'21'" "portrait")
foreach(want ${expect_badging})
  string(FIND "${badging}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The app's badging lacks ${want}:\n${badging}")
  endif()
endforeach()
if(NOT tree MATCHES "E: queries[^\n]*\n[^E]*E: intent[^\n]*\n[^E]*E: action[^\n]*\n[^\n]*android.intent.action.MAIN[^E]*E: category[^\n]*\n[^\n]*android.intent.category.LAUNCHER")
  message(FATAL_ERROR "The manifest does not query launcher activities:\n${tree}")
endif()
# The theme, and the cut-out mode from API level 28 on.
foreach(want "style/Theme.Toyshelf" "v28")
  string(FIND "${table}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The resources lack ${want}")
  endif()
endforeach()
if(NOT tree MATCHES "android:theme\\([^)]*\\)=@0x7f")
  message(FATAL_ERROR "The application does not use the app's own theme:\n${tree}")
endif()
# Android 8 on: the adaptive icon, its two layers from the media tool.
execute_process(COMMAND ${AAPT} dump xmltree ${WORK}/resources.ap_ res/mipmap-anydpi-v26/ic_launcher.xml
  OUTPUT_VARIABLE adaptive RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT adaptive MATCHES "E: adaptive-icon.*E: background.*drawable[^\n]*=@0x7f.*E: foreground.*drawable[^\n]*=@0x7f")
  message(FATAL_ERROR "No adaptive icon with a background and a foreground layer:\n${adaptive}")
endif()
# The plain icon for older launchers and the two layers, each the media tool's picture.
execute_process(COMMAND ${AAPT} dump --values resources ${WORK}/resources.ap_ OUTPUT_VARIABLE values)
foreach(want ic_launcher.png ic_launcher_foreground.png ic_launcher_background.png)
  string(FIND "${values}" "\"res/mipmap-xxxhdpi-v4/${want}\"" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The resources lack mipmap-xxxhdpi/${want}")
  endif()
endforeach()
# Each of these would recreate the activity and restart the game at the chooser: mcc, mnc,
# locale, keyboard, keyboardHidden, navigation, orientation, screenLayout, uiMode, screenSize,
# smallestScreenSize, density, layoutDirection, colorMode, fontScale.
set(handled_changes 0x40007ff7)
if(NOT tree MATCHES "android:configChanges\\([^)]*\\)=\\(type 0x11\\)(0x[0-9a-f]+)")
  message(FATAL_ERROR "The activity handles no configuration changes:\n${tree}")
endif()
math(EXPR missing "${handled_changes} & ~${CMAKE_MATCH_1}" OUTPUT_FORMAT HEXADECIMAL)
if(NOT missing EQUAL 0)
  message(FATAL_ERROR "The activity is recreated on configuration changes ${missing}")
endif()
# Backups carry the player's data, never the device id or the unpacked media.
if(NOT tree MATCHES "android:fullBackupContent\\([^)]*\\)=@0x7f")
  message(FATAL_ERROR "The application has no backup rules:\n${tree}")
endif()
foreach(rules backup_rules data_extraction_rules)
  execute_process(COMMAND ${AAPT} dump xmltree ${WORK}/resources.ap_ res/xml/${rules}.xml
    OUTPUT_VARIABLE rules_tree RESULT_VARIABLE result)
  string(REGEX MATCHALL "E: [a-z-]+|A: path=\"[^\"]*\"" tokens "${rules_tree}")
  set(entries "")
  foreach(token ${tokens})
    if(token MATCHES "^E: (.*)")
      set(element ${CMAKE_MATCH_1})
    elseif(token MATCHES "^A: path=\"(.*)\"")
      list(APPEND entries "${element} ${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES entries)
  if(NOT result EQUAL 0 OR NOT entries STREQUAL "include data/;exclude data/device_id")
    message(FATAL_ERROR "${rules}.xml should back up data/ without data/device_id, and nothing else: ${entries}")
  endif()
endforeach()
message(STATUS "aapt: the app's manifest and resources build, with its icon, theme and queries")
