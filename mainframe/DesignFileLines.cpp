#include "mainframe/DesignFileLines.h"

#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "platform/afx/AfxColl.h"
#include "runtime/Profile.h"
#include "runtime/SplitText.h"

#include <cstdio>
#include <cstdlib>

namespace kvdesignlines
{
constexpr LPCTSTR pszSection = "Geo_Kap";

using PFN_POINTS = void (*)(const CStringArray& aFields, CGPointArray& aPoints);

void vReadLines(LPCTSTR lpszFile, LPCTSTR lpszCountKey, LPCTSTR lpszLineKey, PFN_POINTS pfnPoints,
                CGPointArray& aPoints)
{
    const int nLines = iGetProfileInt(pszSection, lpszCountKey, 0, lpszFile);
    for (int i = 1; i <= nLines; ++i)
    {
        char szKey[32];
        std::snprintf(szKey, sizeof szKey, lpszLineKey, i);
        char szLine[255] = "";
        nGetProfileString(pszSection, szKey, "", szLine, int(sizeof szLine), lpszFile);
        if (szLine[0] == '\0')
            continue;
        CStringArray aFields;
        vSplitByChar(szLine, ',', aFields, TRUE);
        if (aFields.GetSize() < 4)
            continue;
        pfnPoints(aFields, aPoints);
    }
}

double dField(const CStringArray& aFields, int n) { return std::atof(aFields[n]); }

// Field 0 is not used: the height, the start along the truss and the length.
void vSupportPoints(const CStringArray& aFields, CGPointArray& aPoints)
{
    const double z = dField(aFields, 1), x = dField(aFields, 2);
    aPoints.Add(CGPoint(x, 0.0, z));
    aPoints.Add(CGPoint(x + dField(aFields, 3), 0.0, z));
}

// The two ends of the surface: x1, z1, x2, z2.
void vSurfacePoints(const CStringArray& aFields, CGPointArray& aPoints)
{
    aPoints.Add(CGPoint(dField(aFields, 0), 0.0, dField(aFields, 1)));
    aPoints.Add(CGPoint(dField(aFields, 2), 0.0, dField(aFields, 3)));
}
} // namespace kvdesignlines

void vReadSupportLines(LPCTSTR lpszDesignFile, CGPointArray& aSupports)
{
    kvdesignlines::vReadLines(lpszDesignFile, "Sup_No", "Sup_%d", &kvdesignlines::vSupportPoints, aSupports);
}

void vReadSurfaceLines(LPCTSTR lpszDesignFile, CGPointArray& aSurfaces)
{
    kvdesignlines::vReadLines(lpszDesignFile, "Surf_No", "Surf_%d", &kvdesignlines::vSurfacePoints, aSurfaces);
}
