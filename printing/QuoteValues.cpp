/*
 * Serves the quotation with values that are looked up afresh on each call; nothing is cached here.
 * Most functions start from the active document and fall back to zeros, 0 or null when there is
 * none. Prices come out of an ini-style result file, while the designed test and the hand-priced
 * row search walk arrays the document keeps. The profit method is handed out as a function
 * pointer, so a caller can fetch it once and apply it to many prices.
 */
#include "printing/QuoteValues.h"

#include "app/KapDoc.h"
#include "platform/win32/WinProfile.h"
#include "printing/DesignProjectFile.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "truss/Truss.h"
#include "trussprops/RQuoRecords.h"

#include <cmath>
#include <cstdlib>

CString strGetPlatePriceFormat()
{
    const CKapDoc* pDoc = pGetActiveDoc();
    switch (pDoc != nullptr ? pDoc->eDesignCode : -1) {
    case 3: case 4: case 8: case 102: case 109: case 111: case 112:
        return "%.3f";
    default:
        return "%.2f";
    }
}

void vReadTrussPrices(const CString& strName, CRDesignPrices& prices, bool bLadder)
{
    // Cleared before any test, so that each early return leaves zeros and not the prices of the
    // truss read before.
    prices = CRDesignPrices();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // A result file left behind by a design whose design file has gone
    // holds prices of a truss that no longer exists.
    const CString strPath = pDoc->GetPathName();
    const int nSlash = strPath.ReverseFind('\\');
    if (nSlash < 0 || !CRFileStatus::bExists(strPath.Left(nSlash) + "\\" + strName + ".ZQP"))
        return;
    const CString strFile = pDoc->strGetZqiPath(strName);
    const char* pszSection = bLadder ? "Price_Ladder" : "Price";
    // A missing key reads as "0", and atof stops at the first character that is not part of a
    // number.
    auto value = [&](const char* pszKey) {
        char sz[79] = {};
        GetPrivateProfileString(pszSection, pszKey, "0", sz, sizeof sz, strFile);
        return std::atof(sz);
    };
    prices.dTimber = value("Timber");
    prices.dPlate = value("Plate");
    prices.dTreatment = value("Treat");
    prices.dPrice = value("Total");
    prices.dPressSetup = value("PressSetup");
    prices.dPressing = value("PressTime");
    prices.dCutSetup = value("CutSetup");
    prices.dCutting = value("CutTime");
    prices.dArea = value("Area");
    prices.dOpeningArea = value("OpeningArea");
}

int nIsDesignedMark(const CString& strName)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 0;
    const CRTrussAr& aTrusses = *pDoc->pGetAllTrussAr();
    // The first truss with the mark decides alone: if it has no design file the answer is 0, even
    // when a group has the same name.
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = static_cast<CRTruss*>(aTrusses[i]); pTruss != nullptr && pTruss->m_strMark == strName)
            return pTruss->bDesignFileExists(pDoc) ? 1 : 0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = static_cast<CRTruss*>(aTrusses[i]);
            pTruss != nullptr && pTruss->m_strGroup == strName && pTruss->bDesignFileExists(pDoc))
            return 1;
    return 0;
}

CRQuoTruss* pFindQuoTruss(const CString& strMark)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return nullptr;
    CRObAr* pRows = pDoc->pGetQuoTrussAr();
    for (INT_PTR i = 0; i < pRows->GetSize(); ++i)
        if (auto* pRow = dynamic_cast<CRQuoTruss*>(pRows->GetAt(i)); pRow != nullptr && pRow->m_strMark == strMark)
            return pRow;
    return nullptr;
}

double dProfitMarkup(double dPrice, double dShare) { return dPrice + dPrice * dShare; }

double dProfitMargin(double dPrice, double dShare)
{
    // Keeps the division away from zero. Otherwise a price of 100 with a share of 0.2 gives 100 *
    // 0.2 / 0.8 + 100 = 125, where the markup gives 120.
    if (std::fabs(dShare - 1.0) < 0.01)
        return dPrice;
    return dPrice * dShare / (1.0 - dShare) + dPrice;
}

ProfitFunction pGetProfitFunction(const CKapDoc* pDoc)
{
    const CString strFile = pDoc != nullptr ? strGetDesignProjectFile(pDoc) : CString();
    return GetPrivateProfileInt("General", "ProfMet", 1, strFile) == 2 ? dProfitMargin : dProfitMarkup;
}
