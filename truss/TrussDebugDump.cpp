// The developer's description of a truss for a trace channel. The lines
// stay in the program: writing them would change the test scripts' model
// prints, which compare only what the points write. What a channel
// searches or rebuilds on the way does take place.
#include "truss/TrussDebugDump.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/RObAr.h"
#include "designlink/TrussMarks.h"
#include "loads/RLoadData.h"
#include "loads/RSupportData.h"
#include "loads/RTrussAuxData.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RChord.h"

namespace kvtrussdump
{
// The arguments go to CString::Format as they are, so a CString has to be cast to LPCTSTR and an
// integer member to int to match %s and %d, as the callers here do.
CString strFormat(const char* pszFormat, auto... args)
{
    CString s;
    s.Format(pszFormat, args...);
    return s;
}

// Gives the truss's place in the document's truss array, the "#%d" of the trace lines. Without a
// document, without a truss array or for a null object the result is -1, so callers can pass an
// end object or a partner without testing it first.
int nIndexIn(CKapDoc* pDoc, const CObject* pObject)
{
    CRTrussAr* pTrusses = pDoc != nullptr ? pDoc->pGetTrussAr() : nullptr;
    return pTrusses != nullptr && pObject != nullptr ? iFindInArray(*pTrusses, pObject) : -1;
}

// Adds four lines, one for each corner of the extent rectangle, with x and y only.
void vAddCorners(CRTruss& t, CStringArray& aLines)
{
    CGPoint k[4];
    t.GetExtentRect(k);
    for (const CGPoint& p : k)
        aLines.Add(strFormat("%.2f, %.2f", p.x, p.y));
}

// Both outline channels rebuild the cached outline before they list it.
void vAddRebuiltOutline(CRTruss& t, CStringArray& aLines)
{
    // Clearing the flag first makes the call below compute the outline instead of reusing the
    // cached one. The flag is set again afterwards, so later readers find the cache marked as
    // valid.
    t.m_bPlanOutlineValid = 0;
    CGPoint aOutline[6];
    int n = 0;
    t.vGetPlanOutline(aOutline, &n);
    t.m_bPlanOutlineValid = 1;
    // The lines come from the cached members of the truss. The local array and count are there
    // because the call needs somewhere to write.
    for (int i = 0; i < t.m_nPlanOutlineCount; ++i)
        aLines.Add(strFormat("%.2f, %.2f", t.m_PlanOutline[i].x, t.m_PlanOutline[i].y));
}

void vAddHead(CRTruss& t, CKapDoc* pDoc, CStringArray& aLines)
{
    aLines.Add(strFormat("Takstol #%d, %s", nIndexIn(pDoc, &t), (LPCTSTR)t.strGetDisplayNameWithPlies(pDoc)));
}

void vAddTypeLines(CRTruss& t, CStringArray& aLines)
{
    aLines.Add(strFormat("Referenslinje: %d", int(t.m_nRefLine)));
    aLines.Add(strFormat("Huvudtyp: %d, undertyp: %d", int(t.m_Type.m_nFamily), int(t.m_Type.m_nVariant)));
}

// Adds nothing to the line list: the chords print themselves through their own vDebugPrint. A
// truss without geometry is passed over, and so is an entry of the chord array that is not a
// CRChord. The channel is narrowed to a char, which the callers' 37 and 41 fit.
void vAddChordDumps(CRTruss& t, CKapDoc* pDoc, int nChannel)
{
    if (!t.bHasGeometry(pDoc))
        return;
    for (INT_PTR i = 0; i < t.m_aChords.GetSize(); ++i)
        if (auto* pChord = dynamic_cast<CRChord*>(t.m_aChords[i]))
            pChord->vDebugPrint(char(nChannel), &t);
}

// Shared by channels 4 and -1. Trusses are identified by address here, not by array index, so a
// link can be followed to the line of the truss that carries the same address. Only channel -1
// asks for the outline, so channel 4 leaves the outline cache alone.
void vAddFullDescription(CRTruss& t, CKapDoc* /*pDoc*/, bool bWithOutline, CStringArray& aLines)
{
    aLines.Add(strFormat("\nTakstol %p %s", static_cast<void*>(&t), (LPCTSTR)t.m_strMark));
    vAddTypeLines(t, aLines);
    aLines.Add(strFormat("Design status: %d", int(t.m_nDesignState)));
    aLines.Add(strFormat("Antal l\xe4nkar: %d", int(t.m_aLinkedTrusses.GetSize())));
    // A null entry gives no line although the count above includes it, so fewer lines than the
    // count can follow.
    for (INT_PTR i = 0; i < t.m_aLinkedTrusses.GetSize(); ++i)
        if (CRTruss* pLinked = t.m_aLinkedTrusses.pGetTruss(i))
            aLines.Add(strFormat("\t%s = %p", (LPCTSTR)pLinked->m_strDesignName, static_cast<void*>(pLinked)));
    // End 0 is written as the left end and end 1 as the right one, here and in the other channels
    // that describe the ends.
    aLines.Add(strFormat("V\xe4nster %.2f,%.2f,  %.2f   l\xe4nk: %p, typ: %d, used: %d", t.m_Pnt[0].x, t.m_Pnt[0].y,
                         t.m_dEndHeight[0], static_cast<void*>(t.pGetEndObject(0)), int(t.nGetEndCode(0)),
                         t.nGetEndState(0)));
    aLines.Add(strFormat("H\xf6ger   %.2f,%.2f,  %.2f  l\xe4nk: %p, typ: %d, used: %d", t.m_Pnt[1].x, t.m_Pnt[1].y,
                         t.m_dEndHeight[1], static_cast<void*>(t.pGetEndObject(1)), int(t.nGetEndCode(1)),
                         t.nGetEndState(1)));
    if (bWithOutline)
    {
        vAddCorners(t, aLines);
        vAddRebuiltOutline(t, aLines);
    }
    for (INT_PTR i = 0; i < t.m_aRefs.GetSize(); ++i)
        aLines.Add(strFormat("  %p\n", static_cast<void*>(t.m_aRefs.GetAt(i))));
}

// Runs the searches in the order wall supports, object supports, end supports. The wall points
// found first are handed on to the object search and to the merge at the end, so aWall must stay
// unchanged between them.
void vAddSupportSearch(CRTruss& t, CKapDoc* pDoc, CStringArray& aLines)
{
    aLines.Add(strFormat("Takstol #%d, %s; %.2f, %.2f;  %.2f, %.2f", nIndexIn(pDoc, &t),
                         (LPCTSTR)t.strGetDisplayNameWithPlies(pDoc), t.m_Pnt[0].x, t.m_Pnt[0].y, t.m_Pnt[1].x,
                         t.m_Pnt[1].y));
    // The searches below need a document; without one the channel ends after its heading line.
    if (pDoc == nullptr)
        return;
    CGPointArray aWall;
    CArray<double, double> aValues;
    t.vGetWallSupportsEx(pDoc, aWall, &aValues, nullptr, false, nullptr);
    // The points are read in pairs, the start and the end of one support, so the step is two and
    // an odd last point is dropped. Six points give three lines, each with both x values and the z
    // of the first point. Where the value list is shorter than the points, 0.0 is written.
    for (INT_PTR i = 0; i + 1 < aWall.GetSize(); i += 2)
        aLines.Add(strFormat("  %.2f, %.2f, %.2f;  %.2f", aWall[i].x, aWall[i + 1].x, aWall[i].z,
                             i < aValues.GetSize() ? aValues[i] : 0.0));
    CGPointArray aObjects;
    t.vGetObjectSupports(pDoc, aWall, aObjects, nullptr);
    for (INT_PTR i = 0; i + 1 < aObjects.GetSize(); i += 2)
        aLines.Add(strFormat("  %.2f, %.2f, %.2f", aObjects[i].x, aObjects[i + 1].x, aObjects[i].z));
    // The support data are built and merged with the wall supports as the
    // support search does it; each record describes itself as its support
    // line, and nothing is kept.
    CGPointArray aEnds;
    t.vGetEndSupports(pDoc, aEnds, 0);
    // The segments are put in order before the support records are built from them.
    aEnds.vSortSegments();
    CRSupportDataAr aData;
    t.vBuildSupportData(pDoc, aEnds, aData);
    // Works on the local array built just above, so the records that go here are not taken from
    // the truss.
    aData.vRemoveTouching(aWall);
    for (INT_PTR i = 0; i < aData.GetSize(); ++i)
        aLines.Add(aData[i].strGetText());
}

// Describes the link at end e, which is 0 or 1. A code above 99 means a roof line, which has no
// place in the truss array, so the text "taklinje" replaces the index: code 100 prints the word,
// code 99 looks up the end object and prints its index, or -1 for a null object.
void vAddLinkLine(CRTruss& t, CKapDoc* pDoc, short e, CStringArray& aLines)
{
    if (t.nGetEndCode(e) > 99)
        aLines.Add(strFormat("\tl\xe4nk: taklinje, typ: %d, used: %d", int(t.nGetEndCode(e)), t.nGetEndState(e)));
    else
        aLines.Add(strFormat("\tl\xe4nk: %d, typ: %d, used: %d", nIndexIn(pDoc, t.pGetEndObject(e)),
                             int(t.nGetEndCode(e)), t.nGetEndState(e)));
}

void vAddLinks(CRTruss& t, CKapDoc* pDoc, CStringArray& aLines)
{
    aLines.Add(strFormat("Takstol #%d, %s; Referens = %d, Typ: %d, %d", nIndexIn(pDoc, &t),
                         (LPCTSTR)t.strGetDisplayNameWithPlies(pDoc), int(t.m_nRefLine), int(t.m_Type.m_nFamily),
                         int(t.m_Type.m_nVariant)));
    aLines.Add(strFormat("V\xe4nster %.2f,%.2f,%.2f", t.m_Pnt[0].x, t.m_Pnt[0].y, t.m_dEndHeight[0]));
    vAddLinkLine(t, pDoc, 0, aLines);
    aLines.Add(strFormat("H\xf6ger %.2f,%.2f,%.2f", t.m_Pnt[1].x, t.m_Pnt[1].y, t.m_dEndHeight[1]));
    vAddLinkLine(t, pDoc, 1, aLines);
    // A truss without linked trusses ends here, without a line saying that the count is zero.
    if (t.m_aLinkedTrusses.GetSize() == 0)
        return;
    aLines.Add(strFormat("Antal l\xe4nkar: %d", int(t.m_aLinkedTrusses.GetSize())));
    for (INT_PTR i = 0; i < t.m_aLinkedTrusses.GetSize(); ++i)
        aLines.Add(strFormat("\t%d", nIndexIn(pDoc, t.m_aLinkedTrusses.GetAt(i))));
}

void vAddEndCuts(CRTruss& t, CKapDoc* pDoc, CStringArray& aLines)
{
    aLines.Add(strFormat("Takstol #%d, %s; Typ: %d, %d", nIndexIn(pDoc, &t),
                         (LPCTSTR)t.strGetDisplayNameWithPlies(pDoc), int(t.m_Type.m_nFamily),
                         int(t.m_Type.m_nVariant)));
    for (short e = 0; e < 2; ++e)
    {
        // An end without a cut gives no lines, so a truss with no cut at either end is described
        // by its heading alone. The cut data are read without a further test, which relies on
        // bHasEndCut having answered for the same end.
        if (!t.bHasEndCut(e))
            continue;
        const CRTrussAuxData* pAux = t.pGetAuxData();
        aLines.Add(strFormat("\t%.2f, %.2f", pAux->m_CutPnt[e].x, pAux->m_CutPnt[e].y));
        aLines.Add(strFormat("\tLinked: %d", nIndexIn(pDoc, pAux->m_pCutPartner[e])));
    }
}

// Close to the full description with outline, but trusses are named by array index instead of
// address, so the text does not depend on where objects lie in memory.
void vAddOutlineChannel(CRTruss& t, CKapDoc* pDoc, CStringArray& aLines)
{
    vAddHead(t, pDoc, aLines);
    vAddTypeLines(t, aLines);
    aLines.Add(strFormat("Antal l\xe4nkar: %d", int(t.m_aLinkedTrusses.GetSize())));
    for (INT_PTR i = 0; i < t.m_aLinkedTrusses.GetSize(); ++i)
        aLines.Add(strFormat("\t%d", nIndexIn(pDoc, t.m_aLinkedTrusses.GetAt(i))));
    aLines.Add(strFormat("V\xe4nster %.2f,%.2f,  %.2f,   l\xe4nktyp: %d, used: %d", t.m_Pnt[0].x, t.m_Pnt[0].y,
                         t.m_dEndHeight[0], int(t.nGetEndCode(0)), t.nGetEndState(0)));
    aLines.Add(strFormat("H\xf6ger   %.2f,%.2f,  %.2f  l\xe4nktyp: %d, used: %d", t.m_Pnt[1].x, t.m_Pnt[1].y,
                         t.m_dEndHeight[1], int(t.nGetEndCode(1)), t.nGetEndState(1)));
    vAddCorners(t, aLines);
    vAddRebuiltOutline(t, aLines);
}

CString strLineText(CRTruss& t)
{
    CGLine line;
    t.GetLine(line);
    return line.strFormat(2);
}

// The loads the design program passed on at one of the truss's supports are
// in the truss's own design file, one entry per truss starting at the same
// point; they are read through the truss's own load map, since the
// partner's keeps the partner's supports under the same indexes.
void vAddTransfers(CRTruss& t, CKapDoc* pDoc, CStringArray& aLines)
{
    // Lists the carriers first and then the manual transfers, both through the same lambda, so the
    // two kinds look alike in the trace.
    CRTrussAuxData* pAux = t.pGetAuxData();
    int nEntry = -1;
    CString strDesignFile;
    if (pDoc != nullptr && pDoc->pGetTrussAr() != nullptr)
    {
        CGPoint aOutline[6];
        int nCount = 0;
        t.vGetPlanOutline(aOutline, &nCount);
        // The entry number is looked up by the first outline point, the start this truss shares
        // with others in the design file. An empty outline or a missing document leaves it at -1.
        if (nCount > 0)
            nEntry = nGetEntryNumber(&t, *pDoc->pGetTrussAr(), aOutline[0]);
        strDesignFile = t.GetDesignFileName(pDoc);
    }
    // Formats one partner as name, support index and entry number, followed by the summed loads.
    // Index 2 in entry 0 with loads adding up to 12.5 reads "(2/0): 12.5". A null partner, an
    // empty file name or a lookup that finds nothing ends in "not designed?" instead of a sum.
    const auto vAdd = [&](const CRTruss* pPartner, int nIndex) {
        const CString s = strFormat("  %s (%d/%d)", pPartner != nullptr ? (LPCTSTR)pPartner->m_strDesignName : "",
                                    nIndex, nEntry);
        const CRLoadData* pLoads = pPartner != nullptr && !strDesignFile.IsEmpty()
                                       ? pAux->pGetLoads(nIndex, nEntry, strDesignFile)
                                       : nullptr;
        aLines.Add(pLoads != nullptr ? strFormat("%s: %.1f", (LPCTSTR)s, dSumValues(*pLoads))
                                     : s + ": not designed?");
    };
    for (INT_PTR i = 0; i < pAux->m_aCarriers.GetSize(); ++i)
        vAdd(pAux->m_aCarriers[i].first, pAux->m_aCarriers[i].second);
    for (INT_PTR i = 0; i < pAux->m_aManual.GetSize(); ++i)
        vAdd(pAux->m_aManual[i].m_pObject, pAux->m_aManual[i].m_nIndex);
}

// A receiver's own part of the trace: what the automatic transfer passes to it.
void vAddReceivedLoads(CRTruss& t, CStringArray& aLines)
{
    // Called only for a truss whose receiver flag is set. An incoming item without a source truss
    // still gets its line, with an empty name.
    const CRTrussAuxData* pAux = t.pGetAuxData();
    for (INT_PTR i = 0; i < pAux->m_aIncoming.GetSize(); ++i)
    {
        const CRTransferData& item = pAux->m_aIncoming[i];
        aLines.Add(strFormat("\t%s, %d: %.2f, %.2f",
                             item.m_pObject != nullptr ? (LPCTSTR)item.m_pObject->m_strDesignName : "", item.m_nIndex,
                             item.m_Pnt.x, item.m_Pnt.y));
    }
}
} // namespace kvtrussdump

// Appends to aLines without emptying it, so a caller can gather several trusses in one list. The
// document is the active one and may be null; indexes then read -1 and the channels that search
// through the document leave those lines out. A channel number that is not listed adds nothing.
void vFormatTrussDebugLines(CRTruss& t, int nChannel, CStringArray& aLines)
{
    using namespace kvtrussdump;
    CKapDoc* pDoc = pGetActiveDoc();
    switch (nChannel)
    {
    // Both numbers give the same description; only -1 adds the corners and the rebuilt outline.
    case 4:
    case -1:
        vAddFullDescription(t, pDoc, nChannel == -1, aLines);
        break;
    case 24:
        aLines.Add(strFormat("Takstol #%d, %s; m_bActLTReceiver = %d, m_bActLTSource = %d", nIndexIn(pDoc, &t),
                             (LPCTSTR)t.strGetDisplayNameWithPlies(pDoc), t.m_bActLTReceiver != 0 ? 1 : 0,
                             t.m_bActLTSource != 0 ? 1 : 0));
        if (t.m_bActLTReceiver != 0)
            vAddReceivedLoads(t, aLines);
        break;
    case 26:
        vAddSupportSearch(t, pDoc, aLines);
        break;
    case 27:
        vAddLinks(t, pDoc, aLines);
        break;
    case 32:
    {
        vAddHead(t, pDoc, aLines);
        CGPointArray aInner;
        // Without a document the array stays empty and only the heading is written.
        if (pDoc != nullptr)
            t.vGetInnerSupports(pDoc, aInner);
        for (INT_PTR i = 0; i < aInner.GetSize(); ++i)
            aLines.Add(strFormat("%.2f, %.2f", aInner[i].x, aInner[i].z));
        break;
    }
    case 33:
        vAddEndCuts(t, pDoc, aLines);
        break;
    case 34:
        vAddOutlineChannel(t, pDoc, aLines);
        break;
    case 36:
        aLines.Add(strFormat("Takstol #%d, %s: %d", nIndexIn(pDoc, &t), (LPCTSTR)t.strGetDisplayNameWithPlies(pDoc),
                             int(t.m_nDesignState)));
        break;
    case 37:
    {
        vAddHead(t, pDoc, aLines);
        vAddTypeLines(t, aLines);
        CGPoint o;
        // Channels 37 and 41 ask for the origin with the same arguments and differ in how it is
        // written: here three numbers with two decimals, there through the point's own formatting.
        t.GetDesignOrigin(o, 0, -1);
        aLines.Add(strFormat("Startpunkt: %.2f, %.2f, %.2f\n", o.x, o.y, o.z));
        vAddChordDumps(t, pDoc, 37);
        break;
    }
    case 39:
        // The geometry writer is left out: with no file name it has nowhere
        // to write.
        aLines.Add(strFormat("\nTakstol %s: %s", (LPCTSTR)t.m_strMark, (LPCTSTR)strLineText(t)));
        break;
    case 41:
    {
        vAddHead(t, pDoc, aLines);
        CGPoint o;
        t.GetDesignOrigin(o, 0, -1);
        aLines.Add(strFormat("Startpunkt: %s\n", (LPCTSTR)o.strFormat(3, 2)));
        vAddChordDumps(t, pDoc, 41);
        break;
    }
    case 42:
        vAddTransfers(t, pDoc, aLines);
        break;
    case 43:
        aLines.Add(strFormat("%s @ %s: %d\n", (LPCTSTR)t.strGetDisplayNameWithPlies(pDoc), (LPCTSTR)strLineText(t),
                             int(t.pGetAuxData()->m_aCarriers.GetSize())));
        break;
    default:
        break;
    }
}

void CRTruss::vDebugPrint(int nChannel)
{
    // The list lives only for this call. What remains afterwards is what the channel did on its
    // way, such as the rebuilt outline cache or the chords' own vDebugPrint calls.
    CStringArray aLines;
    vFormatTrussDebugLines(*this, nChannel, aLines);
}
