// Web addresses read from settings files are opened in the desktop's
// browser; nothing but an http or https address is ever handed on, so a
// settings file cannot make the program run a program or open a local file.
#pragma once

#include "platform/afx/AfxString.h"

bool bIsWebAddress(LPCTSTR lpszAddress);
// The desktop's "open" of an address in a maximised window, as every web
// page the program shows opens; false when the desktop refuses it.
bool bShellOpenMaximized(HWND hOwner, LPCTSTR lpszAddress);
// False, and nothing opened, for anything but a web address.
bool bOpenWebAddress(LPCTSTR lpszAddress);
