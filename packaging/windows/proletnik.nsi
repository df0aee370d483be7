; The Windows installer of Пролетник, made by scripts/windows with Debian's makensis:
;   makensis -INPUTCHARSET UTF8 -DVERSION=... -DSOURCE=<installed folder> -DOUTFILE=...
;            -DUNINSTALL_LIST=<Delete/RMDir lines> -DICON=... -DLICENSE=... proletnik.nsi
; It installs the folder that runs as it is, a Start menu entry «Пролетник» and an
; uninstaller that removes exactly what was installed.
Unicode true
; A 64-bit installer for the 64-bit program.
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

Name "Пролетник"
Caption "Пролетник ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Proletnik"
InstallDirRegKey HKLM "Software\Proletnik" "InstallDir"
RequestExecutionLevel admin
BrandingText "Пролетник ${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Proletnik"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\proletnik.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "Пролетник"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка программы Пролетник"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "MIT"

Section "Пролетник"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Пролетник.lnk" "$INSTDIR\proletnik.exe" "" "$INSTDIR\proletnik.exe" 0
  WriteRegStr HKLM "Software\Proletnik" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Пролетник"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\proletnik.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Proletnik developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Пролетник.lnk"
  ; Only the files the installer put there: a folder chosen by the user may hold others.
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Proletnik"
SectionEnd
