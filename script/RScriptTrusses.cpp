// Truss blocks of the design script: a list-only truss from the parameters
// the design program needs, and a framed member of a member type between
// two points, given key by key; at the end of the script the run's members
// get free marks and their end links.
#include "app/KapDoc.h"
#include "designlink/MarkFiles.h"
#include "designlink/TrussMarks.h"
#include "runtime/SplitText.h"
#include "script/RScriptRun.h"
#include "script/RScriptState.h"
#include "truss/Truss.h"
#include "trussdata/RBasicTruss.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"

namespace kvscripttrusses
{
// The keys the two blocks' readers ask about.
const char* const apszParamKeys[] = {
    "Qty",      "Type",       "Pitch", "Span", "QtySingle", "OverhangSup", "FrenchHeel", "ExtBC",     "Overhang", "HeelHeight",
    "SupWidth", "Cantilever", "Stub",  "Horn", "BCPitch",   "SystemTruss", "ReturnSpan", "GableLadder", "TrussMark", nullptr};
const char* const apszLayoutKeys[] = {"MAINTYPE", "SUBTYPE", "TRUSSMARK", "REFERENCE", "PLY",    "GIRDER", "POSLEFT",
                                      "POSRIGHT", "THICKNESS", "ZLEVEL",  "STUBLEFT",  "STUBRIGHT", "HEIGHT", "DEPTH",
                                      nullptr};

// Exactly two items "x,y"; false leaves the point as it was.
bool bParsePoint2(const CString& strValue, CGPoint& p)
{
    const char* apszItems[2] = {};
    int nItems = 0;
    vForEachSplitItem(strValue, ',', [&](int nFirst, int) {
        if (nItems < 2)
            apszItems[nItems] = strValue.GetString() + nFirst;
        ++nItems;
    });
    if (nItems != 2)
        return false;
    p = CGPoint(dScriptRealAt(apszItems[0]), dScriptRealAt(apszItems[1]));
    return true;
}

// The flat catalogue index a parameter block's type code stands for.
int nGetScriptTrussTypeIndex(CRFormats& formats, int nTypeCode)
{
    return nTypeCode == 97 ? formats.nGetFlatIndex(6, 0) : formats.nGetFlatIndex(0, 0);
}

// The run's marks count as taken for the next parameter block's truss.
CString strNextParamMark(CRScriptRun& run, CRFormats& formats, CRTruss& truss)
{
    CRTrussAr aTaken;
    if (CRTrussAr* pDocTrusses = run.pDoc->pGetAllTrussAr())
        aTaken.Append(*pDocTrusses);
    aTaken.Append(run.aParamTrusses);
    return formats.GetNextMarkIn(truss.nGetTypeIndex(run.pDoc), aTaken);
}

void vFileParamTruss(CRScriptRun& run, CRTruss* pTruss, bool bGirderGiven)
{
    vAskRemoveMarkFilesOfTruss(pTruss);
    // The design files the user kept are read back at once: a girder the
    // script gives goes into them first, or their older flag would win.
    if (bGirderGiven)
        pTruss->vWriteGirderKey(run.pDoc);
    pTruss->vRewriteDesignFile(run.pDoc, 1, 0);
    run.aTarget.Add(pTruss);
    run.aParamTrusses.Add(pTruss);
}
} // namespace kvscripttrusses

void vSetTrussStub(CRTruss* pTruss, int nEnd, double dLength)
{
    // The stub's flag follows its length; the truss keeps the length, from
    // which its design file and every reader take whether there is a stub.
    pTruss->m_dEndLength[nEnd] = dLength;
}

void vSetTrussSideCode(CRTruss* pTruss)
{
    // Hips and jacks pointing to the left carry their mark below them, so
    // that it reads the same way as on the ones pointing to the right.
    const CRTrussType& type = pTruss->m_Type;
    if (type.m_nFamily != 0 || (type.m_nVariant != 2 && type.m_nVariant != 3 && type.m_nVariant != 8))
        return;
    const double dAngle = pTruss->dGetAngle();
    pTruss->m_nMarkSide = short(dAngle > 90.0 && dAngle <= 270.01 ? 2 : 0);
}

void vRemarkTrussGroup(CKapDoc* pDoc, CRFormats& formats, const CObArray& aGroup)
{
    auto* pFirst = aGroup.GetSize() > 0 ? dynamic_cast<CRTruss*>(aGroup.GetAt(0)) : nullptr;
    if (pFirst == nullptr)
        return;
    const CString strMark = formats.GetNextMark(pFirst->nGetTypeIndex(pDoc));
    for (INT_PTR i = 0; i < aGroup.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aGroup.GetAt(i)))
            pTruss->vSetMark(strMark);
}

void vSetMemberDepth(CRDimensions& dimensions, int nMemberId, int nDepth)
{
    if (nDepth <= 0)
        return;
    dimensions.vSetDim(nMemberId, nDepth);
    const int nLimit = dimensions.nGetItemValue(nMemberId);
    if (dimensions.m_bLockActive != 0 && nLimit >= 1 && nLimit <= nDepth - 1)
        dimensions.vSetItemValue(nMemberId, nDepth);
}

bool bReadTrussParams(CRScriptRun& run)
{
    using namespace kvscripttrusses;
    CScriptBlockValues& values = run.blockValues;
    values.vStart(apszParamKeys, false);
    bool bEnded = false;
    CString& strLine = run.strBlockLine;
    while (run.bReadLine(strLine))
    {
        vRemoveBlanks(strLine);
        if (strLine == "TrussEnd")
        {
            bEnded = true;
            break;
        }
        values.vTakeLine(strLine);
    }
    auto pair = [&](const char* psz, double& dLeft, double& dRight) { vParsePair(values.strText(psz), dLeft, dRight); };
    auto flags = [&](const char* psz, int& nLeft, int& nRight) {
        double dLeft = 0.0, dRight = 0.0;
        pair(psz, dLeft, dRight);
        nLeft = dLeft > 0.0 ? 1 : 0;
        nRight = dRight > 0.0 ? 1 : 0;
    };

    const int nQuantity = nScriptInt(values.strText("Qty"));
    const int nTypeCode = values.bHas("Type") ? nScriptInt(values.strText("Type")) : -1;
    double dPitchL = 0.0, dPitchR = 0.0;
    pair("Pitch", dPitchL, dPitchR);
    CRFormats* pFormats = run.pDoc->pGetFormats();
    if (!bEnded || nQuantity <= 0 || nTypeCode < 0 || dPitchL <= 0.0 || pFormats == nullptr)
        return false;

    auto* pTruss = new CRBasicTruss(pGetActiveDoc(), nGetScriptTrussTypeIndex(*pFormats, nTypeCode));
    pTruss->m_nQuantity = nQuantity;
    pTruss->m_nSystemFamily = nTypeCode;
    pTruss->vSetLayer(run.nLayer);
    if (nTypeCode == 12)
        pTruss->vSetDormer(1);
    pTruss->m_dSysSpan = dScriptReal(values.strText("Span"));
    pTruss->m_dSysPitchL = dPitchL;
    pTruss->m_dSysPitchR = dPitchR;
    const int nSinglePly = nScriptInt(values.strText("QtySingle"));
    if (values.bHas("OverhangSup"))
        flags("OverhangSup", pTruss->m_bSysOverhangSupL, pTruss->m_bSysOverhangSupR);
    if (values.bHas("FrenchHeel"))
        flags("FrenchHeel", pTruss->m_bSysFrenchHeelL, pTruss->m_bSysFrenchHeelR);
    if (values.bHas("ExtBC"))
        flags("ExtBC", pTruss->m_bSysExtBCL, pTruss->m_bSysExtBCR);
    if (values.bHas("Overhang"))
        pair("Overhang", pTruss->m_dSysOverhangL, pTruss->m_dSysOverhangR);
    if (values.bHas("HeelHeight"))
        pair("HeelHeight", pTruss->m_dSysHeelHeightL, pTruss->m_dSysHeelHeightR);
    if (values.bHas("SupWidth"))
        pair("SupWidth", pTruss->m_dSysSupWidthL, pTruss->m_dSysSupWidthR);
    if (values.bHas("Cantilever"))
        pair("Cantilever", pTruss->m_dSysCantL, pTruss->m_dSysCantR);
    if (values.bHas("Stub"))
    {
        double dLeft = 0.0, dRight = 0.0;
        pair("Stub", dLeft, dRight);
        vSetTrussStub(pTruss, 0, dLeft);
        vSetTrussStub(pTruss, 1, dRight);
    }
    if (values.bHas("Horn"))
        pair("Horn", pTruss->m_dSysHornL, pTruss->m_dSysHornR);
    if (values.bHas("BCPitch"))
        pair("BCPitch", pTruss->m_dSysPitchBCL, pTruss->m_dSysPitchBCR);
    vSetMemberDepth(pTruss->m_Dimensions, 0, nGetScriptTopChordDepth());
    vSetMemberDepth(pTruss->m_Dimensions, 2, nGetScriptBottomChordDepth());
    pTruss->m_strSystemTruss = values.strText("SystemTruss");
    bool bGirderGiven = false;
    if (values.bHas("ReturnSpan"))
    {
        pTruss->m_dSysReturnSpan = dScriptReal(values.strText("ReturnSpan"));
        if (pTruss->m_dSysReturnSpan > 0.0)
        {
            bGirderGiven = true;
            pTruss->vSetHasReturn(1);
            pTruss->vSetPlies(2, false);
        }
    }
    if (values.bHas("GableLadder"))
    {
        const CString strLadder = values.strText("GableLadder");
        pTruss->vSetMultiple(1);
        const int nComma = strLadder.Find(',');
        pTruss->vSetMultipleCount(nScriptInt(nComma > 0 ? strLadder.Left(nComma) : strLadder));
        // A ladder's spacing is its height value too.
        if (nComma > 0)
            pTruss->vSetSpacing(dScriptReal(strLadder.Mid(nComma + 1)));
    }
    const CString strMark = values.strText("TrussMark");
    pTruss->vSetMark(strMark.IsEmpty() ? strNextParamMark(run, *pFormats, *pTruss) : strMark);
    vFileParamTruss(run, pTruss, bGirderGiven);

    if (values.bHas("QtySingle") && run.pDoc->nGetCommonInt(100) != 0)
    {
        pTruss->vSetFixedCount(pTruss->nGetQuantity());
        pTruss->m_nQuantity = pTruss->nGetQuantity() + nSinglePly;
        CRObAr aOld, aNew;
        auto* pSingle = static_cast<CRBasicTruss*>(pTruss->pDuplicate(*run.pDoc, aOld, aNew));
        pSingle->vSetPlies(1, false);
        pSingle->vSetFixedCount(nSinglePly);
        // Until the design links give the two designs of their own, the
        // duplicate shares the girder's design name: the kept file goes on
        // speaking for the girder, and the duplicate is plain whatever the
        // file says.
        vFileParamTruss(run, pSingle, false);
        pSingle->vSetHasReturn(0);
    }
    return true;
}

bool bReadTrussLayout(CRScriptRun& run)
{
    using namespace kvscripttrusses;
    CScriptBlockValues& values = run.blockValues;
    values.vStart(apszLayoutKeys, true);
    bool bEnded = false;
    CString& strLine = run.strBlockLine;
    while (run.bReadLine(strLine))
    {
        if (!strLine.IsEmpty() && strLine[0] == ';')
            continue;
        vRemoveBlanks(strLine);
        if (strLine == "TrussLayoutEnd")
        {
            bEnded = true;
            break;
        }
        values.vTakeLine(strLine);
    }
    if (!bEnded || !values.bHas("MAINTYPE") || !values.bHas("SUBTYPE"))
        return false;
    const int nFamily = nScriptInt(values.strText("MAINTYPE"));
    const int nVariant = short(nScriptInt(values.strText("SUBTYPE")));
    CRFormats* pFormats = run.pDoc->pGetFormats();
    // A type the project does not list makes no truss: its marks, names and
    // colours would be looked up past the end of the project's lists.
    if (pFormats == nullptr || nFamily < 0 || nVariant < 0 || nVariant >= pFormats->nGetVariantCount(nFamily))
        return false;
    auto* pTruss = new CRTruss(run.pDoc, pFormats->nGetFlatIndex(nFamily, nVariant));
    pTruss->vSetLayer(run.nLayer);
    if (!values.strText("TRUSSMARK").IsEmpty())
        pTruss->vSetMark(values.strText("TRUSSMARK"));
    pTruss->m_nRefLine = short(values.bHas("REFERENCE") ? nScriptInt(values.strText("REFERENCE")) : 1);
    pTruss->vSetPlies(short(values.bHas("PLY") ? nScriptInt(values.strText("PLY")) : 1), false);
    pTruss->vSetHasReturn(BYTE(nScriptInt(values.strText("GIRDER")) != 0 ? 1 : 0));
    CGPoint aPnts[2];
    bParsePoint2(values.strText("POSLEFT"), aPnts[0]);
    bParsePoint2(values.strText("POSRIGHT"), aPnts[1]);
    pTruss->vSetPnt(0, aPnts[0]);
    pTruss->vSetPnt(1, aPnts[1]);
    vSetTrussSideCode(pTruss);
    if (values.bHas("THICKNESS"))
        pTruss->vSetWidth(dScriptReal(values.strText("THICKNESS")), false);
    if (values.bHas("ZLEVEL"))
        for (int i = 0; i < 2; ++i)
        {
            pTruss->m_dEndHeight[i] = dScriptReal(values.strText("ZLEVEL"));
            pTruss->m_bEndOption[i] = 0;
        }
    if (values.bHas("STUBLEFT"))
        vSetTrussStub(pTruss, 0, dScriptReal(values.strText("STUBLEFT")));
    if (values.bHas("STUBRIGHT"))
        vSetTrussStub(pTruss, 1, dScriptReal(values.strText("STUBRIGHT")));
    if (values.bHas("HEIGHT"))
        pTruss->m_dLadderSpacing = dScriptReal(values.strText("HEIGHT"));
    if (values.bHas("DEPTH"))
        if (const int nId = nGetDepthMemberId(pTruss->m_Type); nId >= 0)
            pTruss->m_Dimensions.vSetDim(nId, nScriptInt(values.strText("DEPTH")));
    run.aLayoutTrusses.Add(pTruss);
    return true;
}

void vAssignScriptTrussMarks(CRScriptRun& run)
{
    CRFormats* pFormats = run.pDoc->pGetFormats();
    CRTrussAr& aLayout = run.aLayoutTrusses;
    if (pFormats == nullptr || aLayout.GetSize() == 0)
        return;
    CRTrussAr aAll;
    if (CRTrussAr* pDocTrusses = run.pDoc->pGetAllTrussAr())
        aAll.Append(*pDocTrusses);
    const INT_PTR nDocTrusses = aAll.GetSize();
    aAll.Append(aLayout);
    CRMarkRun marks(*pFormats, aAll);
    for (INT_PTR i = 0; i < aLayout.GetSize(); ++i)
    {
        auto* pTruss = static_cast<CRTruss*>(aLayout.GetAt(i));
        if (pTruss->m_strMark.IsEmpty())
            pTruss->vSetMark(marks.strTake(pTruss->nGetTypeIndex(run.pDoc)));
    }
    // A mark the project already uses goes to the script's group of that
    // mark as one new mark.
    CObArray aDocTrusses;
    for (INT_PTR j = 0; j < nDocTrusses; ++j)
        aDocTrusses.Add(aAll.GetAt(j));
    CStringArray aLayoutMarks, aDocMarks;
    vGetTrussMarks(aLayout, aLayoutMarks);
    vGetTrussMarks(aDocTrusses, aDocMarks);
    for (INT_PTR i = 0; i < aLayoutMarks.GetSize(); ++i)
    {
        bool bUsed = false;
        for (INT_PTR j = 0; j < aDocMarks.GetSize() && !bUsed; ++j)
            bUsed = aDocMarks[j] == aLayoutMarks[i];
        if (!bUsed)
            continue;
        CObArray aGroup;
        vGetTrussesByMark(aLayout, aLayoutMarks[i], aGroup);
        vRemarkTrussGroup(run.pDoc, *pFormats, aGroup);
    }
    auto bKind = [](CRTruss* p, int nVariant) { return p->m_Type.m_nFamily == 0 && p->m_Type.m_nVariant == nVariant; };
    CRTrussAr aCommon, aWithHips;
    for (INT_PTR i = 0; i < aLayout.GetSize(); ++i)
    {
        auto* pTruss = static_cast<CRTruss*>(aLayout.GetAt(i));
        if (bKind(pTruss, 0))
            aCommon.Add(pTruss);
        if (bKind(pTruss, 0) || bKind(pTruss, 2))
            aWithHips.Add(pTruss);
    }
    for (CRTrussAr* pList : {&aCommon, &aWithHips, &aLayout})
        CRTruss::vLinkEachToTrusses(pList);
    // Design files already under a member's final mark are read back when
    // the member joins the project; the girder its block gives goes first.
    for (INT_PTR i = 0; i < aLayout.GetSize(); ++i)
        static_cast<CRTruss*>(aLayout.GetAt(i))->vWriteGirderKey(run.pDoc);
    run.aTarget.Append(aLayout);
    aLayout.RemoveAll();
}
