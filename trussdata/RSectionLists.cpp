// Per-line lists of a member's design file: the module lines crossing a
// member line, the roof-surface stretches along it and the timber and
// members it cuts. Written only; the design program reads them.
#include "trussdata/RDesignValues.h"

#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "core/RObAr.h"
#include "drawing/RModuleLine.h"
#include "runtime/Profile.h"
#include "trussdata/RDesignFileText.h"

#include <charconv>
#include <cstring>


namespace kvsectionlists
{
// "Surf<suffix>_<n>" = "%f,%f,%f,%f", with ",1" after it for the second
// list: each house's files hold thousands of these lines, and reading the
// formats back for each took as long as writing its numbers.
void vAddSurfaceKey(CProfileKeyWrites& writes, LPCTSTR pszSuffix, int n, const double (&ad)[4], bool bSecond)
{
    char szKey[48], szValue[128];
    const size_t nSuffix = strlen(pszSuffix);
    char* pKey = nullptr;
    if (nSuffix + 16 < sizeof szKey)
    {
        memcpy(szKey, "Surf", 4);
        memcpy(szKey + 4, pszSuffix, nSuffix);
        szKey[4 + nSuffix] = '_';
        const auto result = std::to_chars(szKey + 5 + nSuffix, szKey + sizeof szKey - 1, n);
        pKey = result.ec == std::errc() ? result.ptr : nullptr;
    }
    // Room is kept after every number for a comma, the ",1" and the zero.
    char* p = szValue;
    char* const pEnd = szValue + sizeof szValue - 3;
    for (int i = 0; i < 4 && p != nullptr; ++i)
    {
        if (i > 0 && p == pEnd)
            p = nullptr;
        else
        {
            if (i > 0)
                *p++ = ',';
            p = pPutPlainNumber(p, pEnd, ad[i], 6);
        }
    }
    if (pKey == nullptr || p == nullptr)
    {
        writes.vAdd(CDesignText("Surf%s_%d", pszSuffix, n),
                    CDesignText(bSecond ? "%f,%f,%f,%f,1" : "%f,%f,%f,%f", ad[0], ad[1], ad[2], ad[3]));
        return;
    }
    *pKey = '\0';
    if (bSecond)
    {
        *p++ = ',';
        *p++ = '1';
    }
    *p = '\0';
    writes.vAdd(szKey, szValue);
}
} // namespace kvsectionlists

void vWriteModuleList(LPCTSTR pszFile, LPCTSTR pszSuffix, const CGLine& line, const CObArray& aModuleLines)
{
    // A list's keys go into the file in one write.
    CProfileKeyWrites writes;
    int n = 1;
    for (INT_PTR i = 0; i < aModuleLines.GetSize(); ++i)
    {
        auto* pModule = dynamic_cast<CRModuleLine*>(aModuleLines[i]);
        if (pModule == nullptr)
            continue;
        CGPoint a, b, ptCross;
        pModule->vGetPnts(a, b);
        if (!CGLine(a, b).bIntersect(line, ptCross))
            continue;
        const CString strLabel = pModule->strGetLabel();
        writes.vAdd(CDesignText("Mod%s_%d", pszSuffix, n++),
                    CDesignText("%.2f,%s", line.GetPnt(0).dDist(ptCross), (LPCTSTR)strLabel));
    }
    writes.vAdd(CDesignText("Mod%s_no", pszSuffix), CDesignText("%d", n - 1));
    writes.bWrite("Section", pszFile);
}

void vAddSurfaceList(CProfileKeyWrites& writes, LPCTSTR pszSuffix, const CGPointArray& aFirst,
                     const CGPointArray& aSecond)
{
    const INT_PTR nFirst = aFirst.GetSize() / 2, nSecond = aSecond.GetSize() / 2;
    writes.vAdd(CDesignText("Surf%s_no", pszSuffix), CDesignText("%d", int(nFirst + nSecond)));
    int n = 1;
    for (const CGPointArray* pList : {&aFirst, &aSecond})
    {
        const INT_PTR nPairs = pList->GetSize() / 2;
        for (INT_PTR k = 0; k < nPairs; ++k)
        {
            const CGPoint& a = pList->GetAt(2 * k);
            const CGPoint& b = pList->GetAt(2 * k + 1);
            kvsectionlists::vAddSurfaceKey(writes, pszSuffix, n++, {a.x, a.z, b.x, b.z}, pList != &aFirst);
        }
    }
}

void vWriteTimberList(LPCTSTR pszFile, LPCTSTR pszSuffix, const CStringArray& aEntries)
{
    if (pszFile == nullptr || *pszFile == '\0')
        return;
    CProfileKeyWrites writes;
    writes.vAdd(CDesignText("Timb%s_no", pszSuffix), CDesignText("%d", int(aEntries.GetSize())));
    for (INT_PTR i = 0; i < aEntries.GetSize(); ++i)
        writes.vAdd(CDesignText("Timb%s_%d", pszSuffix, int(i + 1)), aEntries[i]);
    writes.bWrite("Section", pszFile);
}
