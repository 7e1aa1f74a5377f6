/*
 * Turns the text of the input bar into a point or a pair of numbers. A filter judges a new
 * character against the text before it, an evaluator picks the notation from the text and, for
 * plain entries, from the coordinate mode, and the arrow keys produce text in the same "x,y" form.
 * The functions keep no state: whatever they need comes in as arguments. Polar angles are in
 * degrees.
 */
#include "views/RInputTyped.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "runtime/TypeSelect.h"
#include "views/DegMath.h"

namespace kvtyped
{
namespace
{
bool bIsControlChar(char ch) { return ch == 8 || ch == 9 || ch == 13 || ch == 27; }

CGPoint ptPolar(double r, double t) { return CGPoint(r * dCosDeg(t), r * dSinDeg(t), 0.0); }

// The order of the tests decides the notation: "@" first, then the letter prefixes, then "<", and
// only a plain entry depends on nCoordMode. bPair matters only for an empty entry and for plain
// entries in the relative and polar modes.
bool bEvaluate(const CString& strEntry, int nCoordMode, const CGPoint& ptLast, bool bPair, CGPoint& ptResult)
{
    const int nLen = strEntry.GetLength();
    if (nLen == 0)
    {
        if (bPair)
            ptResult = ptLast;
        return true;
    }
    double a = 0.0;
    double b = 0.0;
    const char chFirst = strEntry[0];
    if (chFirst == '@')
    {
        const CString strRest = strEntry.Mid(1);
        // With the last point at (1000, 2000), "@100,50" gives (1100, 2050) and "@5<90" gives
        // (1000, 2005); "@5" alone is refused.
        if (strEntry.Find(',') >= 0)
        {
            vParsePair(strRest, ',', 0.0, 0.0, a, b);
            ptResult = CGPoint(a, b, 0.0) + ptLast;
            return true;
        }
        if (strEntry.Find('<') >= 0)
        {
            vParsePair(strRest, '<', 0.0, 0.0, a, b);
            ptResult = ptPolar(a, b) + ptLast;
            return true;
        }
        return false;
    }
    const char chPrefix = (char)std::toupper((unsigned char)chFirst);
    if (chPrefix == 'A' || chPrefix == 'P' || chPrefix == 'R')
    {
        // The length is tested before index 1 is read. "A(5,90)" has 7 characters, so Mid(2, 4)
        // below yields "5,90".
        if (strEntry.Find(',') < 0 || nLen < 3 || strEntry[1] != '(' || strEntry[nLen - 1] != ')')
            return false;
        vParsePair(strEntry.Mid(2, nLen - 3), ',', 0.0, 0.0, a, b);
        if (chPrefix == 'A')
            ptResult = ptPolar(a, b);
        else if (chPrefix == 'P')
            ptResult = ptPolar(a, b) + ptLast;
        else
            ptResult = CGPoint(a, b, 0.0) + ptLast;
        return true;
    }
    if (strEntry.Find('<') >= 0)
    {
        vParsePair(strEntry, '<', 0.0, 0.0, a, b);
        ptResult = ptPolar(a, b);
        return true;
    }
    // In absolute mode a missing number keeps that coordinate of the last
    // point, so "5000," moves along x only.
    if (nCoordMode == MODE_ABSOLUTE)
        vParsePair(strEntry, ',', ptLast.x, ptLast.y, a, b);
    else
        vParsePair(strEntry, ',', 0.0, 0.0, a, b);
    switch (nCoordMode)
    {
    case MODE_ABSOLUTE:
        ptResult = CGPoint(a, b, 0.0);
        break;
    case MODE_RELATIVE:
        ptResult = bPair ? CGPoint(a, b, 0.0) : CGPoint(a, b, 0.0) + ptLast;
        break;
    case MODE_POLAR:
        ptResult = bPair ? ptPolar(a, b) : ptPolar(a, b) + ptLast;
        break;
    default:
        break;
    }
    return true;
}
} // namespace

bool bAcceptsPairChar(const CString& strEntry, char ch)
{
    if ((ch >= '0' && ch <= '9') || ch == '-')
        return true;
    const int nComma = strEntry.Find(',');
    if (ch == ',')
        return nComma < 0;
    // Each number may have its own decimal point: after "1.5" another "." is refused, after "1.5,"
    // it passes, as only the text behind the comma is searched.
    if (ch == '.')
        return (nComma < 0 ? strEntry : strEntry.Mid(nComma + 1)).Find('.') < 0;
    return bIsControlChar(ch);
}

bool bAcceptsPointChar(const CString& strEntry, char ch)
{
    switch (ch)
    {
    case '(':
    case ')':
    case '<':
    case '@':
    case 'A':
    case 'a':
    case 'P':
    case 'p':
    case 'R':
    case 'r':
        return true;
    default:
        return bAcceptsPairChar(strEntry, ch);
    }
}

bool bEvaluatePoint(const CString& strEntry, int nCoordMode, const CGPoint& ptLast, CGPoint& ptResult)
{
    return bEvaluate(strEntry, nCoordMode, ptLast, false, ptResult);
}

bool bEvaluatePair(const CString& strEntry, int nCoordMode, const CGPoint& ptLast, CGPoint& ptResult)
{
    return bEvaluate(strEntry, nCoordMode, ptLast, true, ptResult);
}

bool bArrowText(UINT nVirtualKey, double dStep, CString& strText)
{
    const double s = dStep;
    // Split over both axes so that a diagonal nudge is as long as a straight one: a step of 10
    // gives about 7.07 each way.
    const double d = dStep / std::sqrt(2.0);
    double dx = 0.0;
    double dy = 0.0;
    switch (nVirtualKey)
    {
    case 33: dx = d; dy = d; break;    // Page Up
    case 34: dx = d; dy = -d; break;   // Page Down
    case 35: dx = -d; dy = -d; break;  // End
    case 36: dx = -d; dy = d; break;   // Home
    case 37: dx = -s; break;           // Left
    case 38: dy = s; break;            // Up
    case 39: dx = s; break;            // Right
    case 40: dy = -s; break;           // Down
    default: return false;
    }
    strText.Format("%f,%f", dx, dy);
    return true;
}
} // namespace kvtyped
