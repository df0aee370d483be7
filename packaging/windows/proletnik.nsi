; The Windows installer of Пролетник, made by scripts/windows with Debian's makensis:
;   makensis -INPUTCHARSET UTF8 -DVERSION=... -DSOURCE=<installed folder> -DOUTFILE=...
;            -DUNINSTALL_LIST=<Delete/RMDir lines> -DICON=... -DLICENSE=... proletnik.nsi
; It installs the folder that runs as it is, a Start menu entry «Пролетник», on request a
; desktop shortcut, the calculation files (.prl) opened by the program, and an uninstaller
; that removes exactly what was installed and names what of the user's it left.
; LICENSE is the program's licence followed by THIRD-PARTY.txt, shown on the licence page.
Unicode true
; A 64-bit installer for the 64-bit program.
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"
!include "FileFunc.nsh"

Name "Пролетник"
Caption "Пролетник ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Proletnik"
InstallDirRegKey HKLM "Software\Proletnik" "InstallDir"
RequestExecutionLevel admin
BrandingText "Пролетник ${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Proletnik"
; The calculation files: installed for all users, as the program is.
!define FILE_CLASS "Proletnik.Calculation"
!define CLASSES "Software\Classes"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Запустить Пролетник"
!define MUI_FINISHPAGE_RUN_FUNCTION StartAsUser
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

Section "Пролетник" SectionProgram
  SectionIn RO
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The program starts in the program folder and writes the user's files in Documents\Пролетник.
  CreateShortcut "$SMPROGRAMS\Пролетник.lnk" "$INSTDIR\proletnik.exe" "" "$INSTDIR\proletnik.exe" 0
  ; Double-clicking a calculation file opens it in the program.
  WriteRegStr HKLM "${CLASSES}\.prl" "" "${FILE_CLASS}"
  WriteRegStr HKLM "${CLASSES}\.prl\OpenWithProgids" "${FILE_CLASS}" ""
  WriteRegStr HKLM "${CLASSES}\${FILE_CLASS}" "" "Расчёт пролётов"
  WriteRegStr HKLM "${CLASSES}\${FILE_CLASS}\DefaultIcon" "" "$INSTDIR\proletnik.exe,0"
  WriteRegStr HKLM "${CLASSES}\${FILE_CLASS}\shell" "" "open"
  WriteRegStr HKLM "${CLASSES}\${FILE_CLASS}\shell\open" "" "Открыть"
  WriteRegStr HKLM "${CLASSES}\${FILE_CLASS}\shell\open\command" "" '"$INSTDIR\proletnik.exe" "%1"'
  ; Explorer shows the new icon and verb at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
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
  ; The size the control panel shows, in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Ярлык на рабочем столе" SectionDesktop
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  CreateShortcut "$DESKTOP\Пролетник.lnk" "$INSTDIR\proletnik.exe" "" "$INSTDIR\proletnik.exe" 0
SectionEnd

; Started through Explorer, the program runs as the signed-in user rather than with the
; installer's administrator rights, so that its files go to that user's Documents.
Function StartAsUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\proletnik.exe"'
FunctionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "Программа, меню «Пуск» и открытие файлов расчёта (.prl) двойным щелчком."
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "Ярлык «Пролетник» на рабочем столе."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Пролетник.lnk"
  Delete "$DESKTOP\Пролетник.lnk"
  ; The file type, and .prl itself where it still names the program's type.
  DeleteRegKey HKLM "${CLASSES}\${FILE_CLASS}"
  DeleteRegValue HKLM "${CLASSES}\.prl\OpenWithProgids" "${FILE_CLASS}"
  DeleteRegKey /ifempty HKLM "${CLASSES}\.prl\OpenWithProgids"
  ReadRegStr $0 HKLM "${CLASSES}\.prl" ""
  StrCmp $0 "${FILE_CLASS}" 0 +2
    DeleteRegValue HKLM "${CLASSES}\.prl" ""
  DeleteRegKey /ifempty HKLM "${CLASSES}\.prl"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  ; Only the files the installer put there: a folder chosen by the user may hold others.
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Proletnik"

  ; What of the user's stays, and where: files put in the program folder, and the calculations
  ; and sheets in Documents\Пролетник.
  StrCpy $1 ""
  IfFileExists "$INSTDIR\*.*" 0 +2
    StrCpy $1 "$1$\r$\n  $INSTDIR (файлы, которые установка не ставила)"
  SetShellVarContext current
  IfFileExists "$DOCUMENTS\Пролетник\*.*" 0 +2
    StrCpy $1 "$1$\r$\n  $DOCUMENTS\Пролетник (расчёты и расчётные листы)"
  StrCmp $1 "" done
    DetailPrint "Оставлены файлы пользователя:$1"
    MessageBox MB_OK|MB_ICONINFORMATION "Программа удалена. Ваши файлы оставлены на месте:$1" /SD IDOK
  done:
SectionEnd
