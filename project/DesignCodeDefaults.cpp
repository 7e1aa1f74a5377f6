/*
 * Chooses default values by design code, each function falling through its comparisons to a
 * general value. Functions given a number pass it to nResolveDesignCode or bIsUKCode, while those
 * given a document use its eDesignCode and return 0 for a null one.
 */
#include "project/DesignCodeDefaults.h"

#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/DesignCodeTests.h"

double dDefaultCommonReal87(int nDesignCode)
{
    // Must come before the code is resolved: -2 with no document open gets 148 directly.
    if (nDesignCode == -2 && pGetActiveDoc() == nullptr)
        return 148;
    const int nCode = nResolveDesignCode(nDesignCode);
    if (bIsCodeIn(nCode, {1, 7, 101}))
        return 170;
    if (bIsCodeIn(nCode, {4, 13}))
        return 240;
    if (bIsCodeIn(nCode, {6, 8, 103}))
        return 150;
    if (nCode == 10)
        return 160;
    if (bIsCodeIn(nCode, {11, 12, 17, 106}))
        return 140;
    if (nCode == 15)
        return 73;
    if (bIsCodeIn(nCode, {2, 104}))
        return 148;
    return 100;
}

double dDefaultCommonReal88(int nDesignCode)
{
    return bIsCodeIn(nResolveDesignCode(nDesignCode), {4, 13}) ? 2850 : 2400;
}

int nDefaultCommonReal95(int nDesignCode)
{
    const int nCode = nResolveDesignCode(nDesignCode);
    // Tested ahead of the UK check, so these two codes get 98 whatever that check would say.
    if (bIsCodeIn(nCode, {2, 104}))
        return 98;
    return bIsUKCodeValue(nCode) ? 97 : 95;
}

double dDefaultCommonReal66(int nDesignCode) { return bIsUKCode(nDesignCode) ? 600 : 300; }

double dDefaultTypeValue(const CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return 0;
    // A UK code gives the fixed 35; otherwise the document's own stored real 28 is used.
    if (bIsUKCodeValue(pDoc->eDesignCode))
        return 35;
    return const_cast<CKapDoc*>(pDoc)->pGetCommon()->dGetReal(28);
}

int nDefaultTypeMode(const CKapDoc* pDoc, int nVariant)
{
    // Gives 2 only for a UK document with variant 0 or 2; variant 1, for example, gives 0.
    return pDoc != nullptr && bIsUKCodeValue(pDoc->eDesignCode) && (nVariant == 0 || nVariant == 2) ? 2 : 0;
}

double dCodeValue250Or50(int nDesignCode) { return bIsUKCode(nDesignCode) ? 250 : 50; }

int nCodeDefaultChoice(int nDesignCode) { return bIsUKCode(nDesignCode) ? 2 : 0; }

double dCodeDefault5Or10(int nDesignCode)
{
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    // Test flag 55 set to 1 overrides every code, even 15, which would give 10.
    if (pFlags != nullptr && pFlags->nGet(55) == 1)
        return 0;
    const int nCode = nResolveDesignCode(nDesignCode);
    if (bIsUKCodeValue(nCode))
        return 5;
    return nCode == 15 ? 10 : 0;
}
