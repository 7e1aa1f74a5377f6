// The stored forms of the project's print record and its paper records.
#include "printing/RPrint.h"
#include "printing/RPrintSettings.h"

#include "core/GPoint.h"
#include "platform/afx/AfxArchive.h"

#include <algorithm>

IMPLEMENT_SERIAL(CRPrintSettings, CObject, 1)

namespace kvprintstore
{
constexpr WORD nStoredForms = 4;
}

void CRPrint::Serialize(CArchive& ar)
{
    const int nFormat = nGetArchiveFormat(ar);
    if (ar.IsStoring())
    {
        ar << strLanguage;
        // Formats before 326 hold the scale as a whole number, so it is rounded to the nearest:
        // 12.6 is written as 13.
        if (nFormat >= 326)
            ar << dScale;
        else
            ar << (WORD)(dScale + 0.5);
        ar << kvprintstore::nStoredForms;
        for (int i = 0; i < kvprintstore::nStoredForms; ++i)
            ar << strForm[i];
        ar << bAutoScale;
        return;
    }
    if (nFormat < 162)
    {
        // The oldest layout has a single form, ahead of the language, and no count; forms 1 to 3
        // keep what they held.
        WORD nScale = 0;
        ar >> strForm[0] >> strLanguage >> nScale;
        dScale = nScale;
        bAutoScale = 0;
        return;
    }
    ar >> strLanguage;
    if (nFormat >= 326)
        ar >> dScale;
    else
    {
        WORD nScale = 0;
        ar >> nScale;
        dScale = nScale;
    }
    WORD nCount = 0;
    ar >> nCount;
    // Every counted text is read, even past the end of the array, so that the archive stands at
    // the next field: a count of 6 fills four forms and drops two texts.
    for (int i = 0; i < nCount; ++i)
    {
        CString strText;
        ar >> strText;
        if (i < kvprintstore::nStoredForms)
            strForm[i] = strText;
    }
    // A shorter record brings no text for form 3, which then becomes a copy of form 0.
    if (nCount < kvprintstore::nStoredForms)
        strForm[3] = strForm[0];
    if (nFormat >= 244)
        ar >> bAutoScale;
    else
        bAutoScale = 0;
}

void CRPrintSettings::Serialize(CArchive& ar)
{
    const int nFormat = nGetArchiveFormat(ar);
    if (ar.IsStoring())
    {
        ar << nOrientation;
        if (nFormat >= 400)
            ar << nPaperSize;
        return;
    }
    ar >> nOrientation;
    if (nFormat >= 400)
        ar >> nPaperSize;
}
