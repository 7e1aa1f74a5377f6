#include "printing/NumberText.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>

void vRoundNumberString(const CString& strNumber, CString& strOut, int nMost, int nFewest)
{
    nMost = std::max(0, std::min(nMost, 10));
    nFewest = std::max(0, std::min(nFewest, nMost));
    double v = atof(strNumber);
    const double dHalf = 5.0 / std::pow(10.0, nMost + 1);
    v = v >= 0 ? v + dHalf : v - dHalf;
    // Printed with a few digits more than are kept: enough to round away
    // the binary error of the sum (450.125 to two decimals is 450.13), too
    // few for the printed form's own rounding to reach a kept digit (7 to
    // ten decimals stays 7).
    CString s;
    s.Format("%.*f", nMost + 3, v);
    const int nPoint = s.Find('.');
    if (nPoint >= 0) {
        s = s.Left(nPoint + 1 + nMost);
        if (s[s.GetLength() - 1] == '0')
            while (s.GetLength() - nPoint - 1 > nFewest && s[s.GetLength() - 1] == '0')
                s = s.Left(s.GetLength() - 1);
        if (s[s.GetLength() - 1] == '.')
            s = s.Left(s.GetLength() - 1);
    }
    s.TrimLeft();
    // A small negative value rounded to nothing shows no sign.
    if (s.GetLength() > 1 && s[0] == '-' && s.Mid(1).SpanIncluding("0.") == s.Mid(1))
        s = s.Mid(1);
    strOut = s;
}

void vFormatDouble(double dValue, CString& strOut, int nMost, int nFewest)
{
    CString s;
    if (std::fabs(dValue) < 1e-7) {
        s = "0.0";
    } else {
        s.Format("%f", dValue);
        s.TrimRight('0');
        s.TrimRight('.');
    }
    vRoundNumberString(s, strOut, nMost, nFewest);
}

CString strFormatDouble(double dValue, int nMost)
{
    // Nothing rounds to "0" at any number of decimals: a design file writes
    // a few of these for every truss, most of them nothing, and the road
    // through the formatter costs as much as the rest of their keys.
    if (std::fabs(dValue) < 1e-7)
        return CString("0");
    // The rest is made once for the value last asked: the common file of
    // every design file rounds the same project value.
    struct SLast
    {
        uint64_t nBits = 0;
        int nMost = -1;
        CString str;
    };
    thread_local SLast t_last;
    const uint64_t nBits = std::bit_cast<uint64_t>(dValue);
    if (t_last.nMost == nMost && t_last.nBits == nBits && nMost >= 0)
        return t_last.str;
    CString s;
    vFormatDouble(dValue, s, nMost, 0);
    t_last.nBits = nBits;
    t_last.nMost = nMost;
    t_last.str = s;
    return s;
}

int nParsePitchText(CString& strText)
{
    const double dDegrees = 180.0 / 3.141592653589793;
    const int nPercent = strText.Find('%');
    if (nPercent >= 0) {
        const double dSlope = atof(strText.Left(nPercent)) / 100.0;
        strText.Format("%f", std::atan(dSlope) * dDegrees);
        return 1;
    }
    const int nSlash = strText.Find('/');
    if (nSlash < 0)
        return 0;
    const double dRise = nSlash > 0 ? atof(strText.Left(nSlash)) : 1.0;
    const double dRun = atof(strText.Mid(nSlash + 1));
    if (dRun == 0)
        return 2;
    strText.Format("%f", std::atan(dRise / dRun) * dDegrees);
    return 1;
}
