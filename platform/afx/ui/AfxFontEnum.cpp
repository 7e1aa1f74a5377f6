// The host's fonts as the system enumerates them: scalable outline faces
// count as TrueType, bitmap faces as raster fonts.
#include "platform/afx/AfxCodePage.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <cstring>

int EnumFontFamiliesEx(HDC, LPLOGFONT lpLogfont, FONTENUMPROC lpProc, LPARAM lParam, DWORD)
{
    if (!lpProc)
        return 0;
    // The font database needs the toolkit, also before any window exists.
    kvui::ensureToolkit();
    CString strOnly = lpLogfont ? CString(lpLogfont->lfFaceName) : CString();
    const qsizetype nOnly = strOnly.GetLength();
    int nLast = 1;
    const QStringList families = QFontDatabase::families();
    for (const QString& f : families) {
        if (QFontDatabase::isPrivateFamily(f))
            continue;
        // Asked for one face (each text the program writes asks for its
        // own), a name of another length is passed by unconverted: every
        // character of it becomes one byte, and a pair of UTF-16 units at
        // least one. A zero character could end it early: that one is
        // compared.
        if (nOnly > 0 && (f.size() < nOnly || (f.size() + 1) / 2 > nOnly) && !f.contains(QChar(u'\0')))
            continue;
        CString strFace = KvFromUtf8(f.toStdString());
        // A name too long for a LOGFONT could never be given back.
        if (strFace.GetLength() >= LF_FACESIZE || (!strOnly.IsEmpty() && strFace.CompareNoCase(strOnly) != 0))
            continue;
        DWORD dwType = QFontDatabase::isSmoothlyScalable(f) ? TRUETYPE_FONTTYPE
                       : QFontDatabase::isBitmapScalable(f) || !QFontDatabase::isScalable(f) ? RASTER_FONTTYPE
                                                                                              : DEVICE_FONTTYPE;
        LOGFONT lf{};
        lf.lfHeight = 16;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = ANSI_CHARSET;
        lf.lfPitchAndFamily = BYTE(QFontDatabase::isFixedPitch(f) ? FIXED_PITCH : VARIABLE_PITCH);
        std::strncpy(lf.lfFaceName, strFace, LF_FACESIZE - 1);
        TEXTMETRIC tm{};
        tm.tmHeight = 16;
        tm.tmPitchAndFamily = lf.lfPitchAndFamily;
        nLast = lpProc(&lf, &tm, dwType, lParam);
        if (!nLast)
            break;
    }
    return nLast;
}
