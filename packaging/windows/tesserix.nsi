; The Windows installer of the three games: a per-user install into
; %LOCALAPPDATA%\Programs\Tesserix without administrator rights, a Start-menu entry for each
; game, and an uninstaller in Windows' list of installed programs.
; makensis gets VERSION (1.2.3), STAGE (the folder of the zip's files), SIZE_KB (their size)
; and OUTFILE; ICON (a .ico), if given, is the installer's own icon.
; Nothing here reads the clock or the machine: the same files give the same installer.

!ifndef VERSION | STAGE | SIZE_KB | OUTFILE
  !error "makensis -DVERSION=... -DSTAGE=... -DSIZE_KB=... -DOUTFILE=... tesserix.nsi"
!endif

Unicode true
SetCompressor /SOLID lzma
; The installer only ever writes to the user's own folders and registry.
RequestExecutionLevel user

Name "Tesserix"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tesserix"
!ifdef ICON
  Icon "${ICON}"
  UninstallIcon "${ICON}"
!endif
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Tesserix"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Tesserix ${VERSION} installer"
VIAddVersionKey "LegalCopyright" "Tesserix developers, MIT License"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tesserix"

LicenseData "${STAGE}\LICENSE.txt"
Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  ; $SMPROGRAMS and $LOCALAPPDATA: the user's own, not all users'.
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

; A Start-menu entry named as the game's window is titled, showing the icon in its program.
!macro Entry program title
  CreateShortcut "$SMPROGRAMS\${title}.lnk" "$INSTDIR\${program}.exe" "" \
    "$INSTDIR\${program}.exe" 0
!macroend

Section
  SetOutPath "$INSTDIR"
  File "${STAGE}\Tesserix2D.exe"
  File "${STAGE}\Tesserix3D.exe"
  File "${STAGE}\Tesserix4D.exe"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\Keys.txt"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  !insertmacro Entry Tesserix2D "Tesserix 2D"
  !insertmacro Entry Tesserix3D "Tesserix 3D"
  !insertmacro Entry Tesserix4D "Tesserix 4D"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tesserix"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Tesserix developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tesserix4D.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Tesserix 2D.lnk"
  Delete "$SMPROGRAMS\Tesserix 3D.lnk"
  Delete "$SMPROGRAMS\Tesserix 4D.lnk"
  Delete "$INSTDIR\Tesserix2D.exe"
  Delete "$INSTDIR\Tesserix3D.exe"
  Delete "$INSTDIR\Tesserix4D.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\Keys.txt"
  Delete "$INSTDIR\Uninstall.exe"
  ; Only if empty: a folder the user chose may hold files of their own.
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
