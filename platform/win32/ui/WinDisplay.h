// The display devices: one per screen of the desktop.
#pragma once

#include "platform/win32/WinTypes.h"

#define DISPLAY_DEVICE_ATTACHED_TO_DESKTOP 0x00000001u
#define DISPLAY_DEVICE_PRIMARY_DEVICE 0x00000004u

struct DISPLAY_DEVICE
{
    DWORD cb;
    CHAR DeviceName[32];
    CHAR DeviceString[128];  // manufacturer and model, else the screen's name
    DWORD StateFlags;
    CHAR DeviceID[128];
    CHAR DeviceKey[128];
};
typedef DISPLAY_DEVICE DISPLAY_DEVICEA;
typedef DISPLAY_DEVICE* PDISPLAY_DEVICE;

// lpDevice null enumerates the screens by index; FALSE past the last one or
// for a record whose size field is not set.
BOOL EnumDisplayDevices(LPCSTR lpDevice, DWORD iDevNum, PDISPLAY_DEVICE lpDisplayDevice, DWORD dwFlags);
inline BOOL EnumDisplayDevicesA(LPCSTR lpDevice, DWORD iDevNum, PDISPLAY_DEVICE lpDisplayDevice, DWORD dwFlags)
{
    return EnumDisplayDevices(lpDevice, iDevNum, lpDisplayDevice, dwFlags);
}
