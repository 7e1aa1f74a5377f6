/*
 * Writes lengths and coordinate pairs as prompt text without going through the converters: the
 * pair 1250.4 and 300 becomes "1250,300".
 */
#include "core/GPoint.h"
#include "loads/RUnit.h"
#include "platform/afx/AfxString.h"
#include "printing/NumberText.h"

CString CRUnit::strFormatLength(int /*nKind*/, int nDecimals, double dValue) const
{
    CString str;
    vFormatDouble(dValue, str, nDecimals, 0);
    if (nDecimals == 0)
        str += "mm";
    return str;
}

CString CRUnit::strFormatPair(int /*nKind*/, int /*nFlags*/, const CGPoint& pt) const
{
    CString str;
    str.Format("%.0f,%.0f", pt.x, pt.y);
    return str;
}
