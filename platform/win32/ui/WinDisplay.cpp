/*
 * Answers display device queries from the toolkit's current screen list, refilling the caller's
 * record on each successful call and leaving it untouched on failure.
 */
#include "platform/win32/ui/WinDisplay.h"

#include "platform/win32/WinPath.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstring>
#include <string>

namespace {

void copyText(CHAR* pszTarget, size_t nSize, const QString& strText)
{
    std::string strAnsi = KvHostTextToAnsi(strText.toStdString());
    std::strncpy(pszTarget, strAnsi.c_str(), nSize - 1);
    // strncpy writes no terminator when the text fills the space, so the last byte is set here: a
    // 32-byte field keeps at most 31 characters. nSize must be at least 1.
    pszTarget[nSize - 1] = 0;
}

} // namespace

BOOL EnumDisplayDevices(LPCSTR lpDevice, DWORD iDevNum, PDISPLAY_DEVICE lpDisplayDevice, DWORD)
{
    if (lpDevice || !lpDisplayDevice || lpDisplayDevice->cb < sizeof(DISPLAY_DEVICE))
        return FALSE;
    kvui::ensureToolkit();
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (iDevNum >= DWORD(screens.size()))
        return FALSE;
    QScreen* pScreen = screens[int(iDevNum)];
    // The caller's size is kept across the clearing, so a loop can pass the same record again and
    // still meet the size check above.
    const DWORD cb = lpDisplayDevice->cb;
    std::memset(lpDisplayDevice, 0, sizeof(DISPLAY_DEVICE));
    lpDisplayDevice->cb = cb;
    // Names count from 1 while the index counts from 0: index 0 gives \\.\DISPLAY1.
    copyText(lpDisplayDevice->DeviceName, sizeof(lpDisplayDevice->DeviceName),
             QString("\\\\.\\DISPLAY%1").arg(iDevNum + 1));
    QString strDescription = (pScreen->manufacturer() + " " + pScreen->model()).trimmed();
    if (strDescription.isEmpty())
        strDescription = pScreen->name();
    copyText(lpDisplayDevice->DeviceString, sizeof(lpDisplayDevice->DeviceString), strDescription);
    copyText(lpDisplayDevice->DeviceID, sizeof(lpDisplayDevice->DeviceID), pScreen->name());
    lpDisplayDevice->StateFlags = DISPLAY_DEVICE_ATTACHED_TO_DESKTOP;
    if (pScreen == QGuiApplication::primaryScreen())
        lpDisplayDevice->StateFlags |= DISPLAY_DEVICE_PRIMARY_DEVICE;
    return TRUE;
}
