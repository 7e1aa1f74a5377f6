// What a truss carries besides its own placement and design values: the
// load transfer it takes part in, the overhang cuts of its ends, its own
// output colour and the few flags the property pages keep for it.
#pragma once

#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "loads/RHoistLoadData.h"
#include "loads/RLoadAreaData.h"
#include "loads/RSteelBeamPlate.h"
#include "loads/RStrongbackData.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxTempl.h"
#include "printing/RCutData.h"
#include "printing/RPrintColor.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

template <class T>
class CGCArray;
class CArchive;
class CKapDoc;
class CRLoadData;
class CRTruss;
class CRTrussAr;

// Points computed once and kept until what they were computed from changes.
class CGPolygonCache
{
public:
    CGPointArray m_aPnts;
    int32_t m_bValid = 0;
    bool bIsValid() const { return m_bValid != 0; }
    void vSet(const CGPointArray& aPnts)
    {
        m_aPnts.Copy(aPnts);
        m_bValid = 1;
    }
    void vInvalidate() { m_bValid = 0; }
};

// The dormer settings of a truss.
struct CRDormerData
{
    int m_bCheek = 0;
    double m_dOverhang = 0.0, m_dSetback = 0.0, m_dSpacing = -1.0;
    // -1: not given; the dimensions record supplies it when written.
    int m_nSize[2] = {-1, -1};
    bool bHasCheek() const { return m_bCheek != 0; }
    // A file of format 341 carries one more double after the record.
    void Serialize(CArchive& ar);
    // Section "DormerLeft" for side 1, else "DormerRight", of the design
    // file of the truss being written.
    void vWriteDesignFile(CKapDoc* pDoc, CRTruss* pTruss, int nSide, const CString& strFile);
};

// The layout of a floor truss's webs. Only a format-380 project file holds
// its values; every other format leaves the defaults.
struct CRFloorTrussData
{
    double m_dDepth = 400.0;
    double m_dMinVerticals = 320.0;
    // 1 maximum bay length, 0 fixed bay length.
    int m_nBayLengthMode = 1;
    double m_dMaxBayLength = 600.0;
    double m_dFixedBayLength = 500.0;
    BYTE m_bRightToLeft = 0;
    BYTE m_bInsideVertical = 0;
    void vWriteDesignFile(const CString& strFile) const;
};

// Depth, spacing and the link types of both ends of a rim joist. Link
// types: 1 None, 2 Short, 3 Long, 4 Chamfer.
struct CRRimJoistData
{
    // With an owner and an active project, depth and spacing start from the
    // project's defaults.
    explicit CRRimJoistData(CRTruss* pOwner = nullptr);
    CRRimJoistData(const CRRimJoistData& src) { *this = src; }
    // The owner stays.
    CRRimJoistData& operator=(const CRRimJoistData& src);

    double m_dDepth = 219.0, m_dSpacing = 600.0;
    int m_nLinkType[2] = {1, 1};
    CRTruss* m_pOwner = nullptr;
    void Serialize(CArchive& ar);
    void vWriteDesignFile(const CString& strFile) const;
    // With pass-on, a rim joist linked end to end at that end takes the
    // type as seen from its side.
    void vSetLinkType(int nEnd, int nType, bool bPassOn);
};

// The link type seen from the other member of a joint.
int nGetOppositeLinkType(int nType);
// Whether every record of the list agrees with the first on the field;
// empty entries are skipped and an unknown field gives false.
bool bAllSameFloorTrussValue(const CArray<CRFloorTrussData*, CRFloorTrussData*>& aRecords, int nField);
bool bAllSameRimJoistValue(const CArray<CRRimJoistData*, CRRimJoistData*>& aRecords, int nField);

// One price setting of a truss: whether it applies, the profit and which of
// the nine pricing types it is.
struct CRTrussPricingEntry
{
    BYTE m_bActive = 0;
    double m_dValue = 0.0;
    int m_nType = 0;
};

// One reaction passed from a source truss's support to the member that
// carries it. In a carrier's incoming list the object is the source; in a
// source's manual list it is the carrier the user chose.
class CRTransferData : public CObject
{
    DECLARE_SERIAL(CRTransferData)
public:
    CRTransferData() = default;
    CRTransferData(const CRTransferData& other);
    CRTransferData& operator=(const CRTransferData& other);

    void Serialize(CArchive& ar) override;
    // A manual entry holds while its carrier still touches the source's
    // support it names.
    bool bIsValid(CKapDoc* pDoc, CRTruss* pSource);
    // The entry came from the carrier's automatic list, not from the user.
    bool bIsOnSource() const { return m_pObject == m_pWorkSource; }
    void vUpdatePosition(CKapDoc* pDoc, CRTruss* pSource);

    int m_nIndex = 0;
    CGPoint m_Pnt;
    CRTruss* m_pObject = nullptr;
    // Only the manual load-transfer command sets these while it lists a
    // truss's transfers; they are neither copied nor stored.
    CRTruss* m_pWorkSource = nullptr;
    CRTruss* m_pWorkCarrier = nullptr;
};

// Each record stores itself as the project file holds it.
template <>
void AFXAPI SerializeElements<CRTransferData>(CArchive& ar, CRTransferData* pElements, INT_PTR nCount);
using CRTransferDataAr = CArray<CRTransferData, const CRTransferData&>;

// A source's support (second) and the member that carries it (first, null
// when none does).
struct CRCarrierEntry
{
    CRTruss* first = nullptr;
    int second = 0;
};

// A store that may have made one truss name another: the trusses that name
// each truss are found again before the next removal asks for them.
void vTrussNamesMayHaveGrown();

inline CRTruss* pNamedIn(const CRCarrierEntry& entry) { return entry.first; }
inline CRTruss* pNamedIn(const CRTransferData& entry) { return entry.m_pObject; }

// A list of a truss's own whose entries name other trusses. It reads as the
// plain list; a store goes through it, so that a truss that goes finds the
// trusses naming it without walking every truss of the project. Dropping
// names needs no note: the trusses once found may only name less.
template <class T>
class CRNamingList
{
public:
    using CList = CArray<T, const T&>;
    CRNamingList() = default;
    CRNamingList(const CRNamingList&) = delete;
    CRNamingList& operator=(const CRNamingList&) = delete;

    INT_PTR GetSize() const { return m_a.GetSize(); }
    const T& GetAt(INT_PTR i) const { return m_a.GetAt(i); }
    const T& operator[](INT_PTR i) const { return m_a[i]; }
    operator const CList&() const { return m_a; }

    INT_PTR Add(const T& entry)
    {
        vNote(entry);
        return m_a.Add(entry);
    }
    void Copy(const CList& a)
    {
        vNoteAll(a);
        m_a.Copy(a);
    }
    void Copy(const CRNamingList& a) { Copy(a.m_a); }
    void RemoveAt(INT_PTR i, INT_PTR nCount = 1) { m_a.RemoveAt(i, nCount); }
    void RemoveAll() { m_a.RemoveAll(); }
    // The entry changed in place; a truss it names anew is noted.
    template <class F>
    void vChange(INT_PTR i, F fChange)
    {
        T& entry = m_a[i];
        const CRTruss* pBefore = pNamedIn(entry);
        fChange(entry);
        if (pNamedIn(entry) != nullptr && pNamedIn(entry) != pBefore)
            vTrussNamesMayHaveGrown();
    }
    template <class F>
    void vChangeEach(F fChange)
    {
        for (INT_PTR i = 0; i < m_a.GetSize(); ++i)
            vChange(i, fChange);
    }
    // From last to first, so that the entries before keep their places.
    template <class P>
    void vRemoveWhere(P bRemove)
    {
        for (INT_PTR i = m_a.GetSize() - 1; i >= 0; --i)
            if (bRemove(m_a[i]))
                m_a.RemoveAt(i);
    }

private:
    static void vNote(const T& entry)
    {
        if (pNamedIn(entry) != nullptr)
            vTrussNamesMayHaveGrown();
    }
    static void vNoteAll(const CList& a)
    {
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            if (pNamedIn(a[i]) != nullptr)
                return vTrussNamesMayHaveGrown();
    }
    CList m_a;
};
using CRNamedTransferAr = CRNamingList<CRTransferData>;

// The trusses the two ends of a truss are cut against.
class CRCutPartners
{
public:
    CRTruss* operator[](int nEnd) const { return m_p[nEnd]; }
    void vSet(int nEnd, CRTruss* pPartner)
    {
        if (pPartner != nullptr && pPartner != m_p[nEnd])
            vTrussNamesMayHaveGrown();
        m_p[nEnd] = pPartner;
    }
    void vSwap() { std::swap(m_p[0], m_p[1]); }
    CRTruss* const* begin() const { return m_p; }
    CRTruss* const* end() const { return m_p + 2; }

private:
    CRTruss* m_p[2] = {};
};

class CRTrussAuxData
{
public:
    explicit CRTrussAuxData(CRTruss* pOwner = nullptr);
    ~CRTrussAuxData();
    CRTrussAuxData(const CRTrussAuxData&) = delete;
    CRTrussAuxData& operator=(const CRTrussAuxData&) = delete;

    // What a copied truss keeps: its end cuts, sarking, colour, prices,
    // manual cuts and carriers, dormer, floor-truss and rim-joist settings
    // and the stored flag. What the model update rebuilds is not copied.
    void vCopyFrom(const CRTrussAuxData& src);
    // Each truss named here becomes its counterpart at the same place of
    // the new array; manual carriers without one are dropped.
    void vRemapRefs(const CObArray& aOld, const CObArray& aNew);
    // Forced: the list is taken and false given. Otherwise true when the
    // list differs from the kept one, which it then replaces.
    bool bUpdateTimeCaseList(bool bForced, const CUIntArray& aNew);

    // Empties the carrier, incoming and manual lists, as a project with load
    // transfer switched off wants on every update.
    void vClearTransfers();
    // Every truss this one passes loads to or receives loads from, each once.
    void vGetTransferPartners(CObArray& aPartners) const;
    // The transfer partners, and also the trusses this one's manual carriers
    // were listed by and the cut partners of its ends: every truss whose
    // data may name this one.
    void vGetLoadLinkPartners(CObArray& aPartners) const;
    // A truss that goes takes its manual entries, carrier places and end
    // cuts along; its incoming entries go through the truss's own removal.
    void vForgetTruss(const CRTruss* pTruss);

    // Every carrier named by the carrier list, then by the manual list.
    void vCollectLinkedTrusses(CObArray& aTrusses) const;
    void vGetAllIncoming(CRTransferDataAr& aTransfers) const;
    int nFindManualIndex(int nIndex) const;
    bool bRemoveOpenSupport(int nIndex);
    bool bHasIncomingFrom(const CRTruss* pTruss) const;
    bool bHasManualTo(const CRTruss* pTruss) const;
    bool bHasAnyManual() const;
    bool bHasAnyIncoming() const;
    // -1 removes the entries of every support of the source.
    void vRemoveIncomingFrom(int nIndex, const CRTruss* pSource);
    void vRemoveManualIndex(int nIndex);
    void vRemoveManualTo(const CRTruss* pTruss);
    // The automatic transfers from the source become the source's own manual
    // ones with this carrier, so later updates keep them.
    void vLockIncomingFrom(CRTruss* pSource, CRTruss* pCarrier);
    void vMoveTransfers(double dx, double dy);
    // Load-transfer stage 0: the manual incoming list is built again from the
    // other trusses' manual entries, and the plan distances of every arriving
    // load from the reference point are recorded.
    void vRecordLoadStations(CKapDoc* pDoc, CRTruss* pTruss, const CGPoint& ptRef);
    // Stage 3: whether the arriving loads differ from those recorded.
    bool bLoadsChanged(CKapDoc* pDoc, CRTruss* pTruss, const CGPoint& ptRef);
    // Manual carriers that left the project, name a support the result file
    // no longer has, or no longer meet their support are dropped.
    void vCheckManualTransfers(CKapDoc* pDoc, CRTrussAr& aTrusses, CRTruss* pTruss);
    void vRotateTransfers(const CGPoint& ptCentre, double dAngle);

    // The cut points of the cut ends searched again; an end whose cut is no
    // longer found loses it, and without the overhang options none is kept.
    void vUpdateEndCuts(CKapDoc* pDoc, CRTruss* pTruss);
    // The side points of the end and the points where the cut line across
    // the truss meets its sides: the piece cut away.
    void vGetEndCutCorners(CRTruss* pTruss, short e, CGPoint aCorners[4], int& nCount) const;
    // The overhang cuts and the manual cuts of the two ends change places.
    void vSwapEnds();

    // On a source: one entry per support, two when two members share it.
    CRNamingList<CRCarrierEntry> m_aCarriers;
    // On a carrier: what the automatic transfer passes to it.
    CRNamedTransferAr m_aIncoming;
    // On a source: the carriers the user chose.
    CRNamedTransferAr m_aManual;
    // Pairs of points in the truss's own frame (x station, z level).
    CGPointArray m_aWallSupports;
    CArray<double, double> m_aWallSupportLow;
    CGPointArray m_aWallBearings;
    CArray<double, double> m_aWallBearingLow;
    // Plan distances of the loads arriving at the last update.
    CArray<double, double> m_aLoadStations;
    // On a carrier: the other trusses' manual entries that name it.
    CRNamedTransferAr m_aManualIncoming;
    // Loads arriving before the first update after the project was read are
    // unknown: their designs were made with the loads found then.
    bool m_bLoadStationsKnown = false;
    // Supports of the truss that nothing on the layout carries.
    CUIntArray m_aOpenSupports;
    // The indexes of the project's time cases that contain the truss.
    CUIntArray m_aTimeCases;
    CRPrintColor m_Color;
    BYTE m_bSarking = 0;
    // Set by the design program when it regenerated the truss.
    int m_nRegen = 0;
    // The overhang cut of each end: switched on, where, and against which truss.
    BYTE m_bCutOff[2] = {};
    CGPoint m_CutPnt[2];
    CRCutPartners m_pCutPartner;
    short m_nCutPartnerIndex[2] = {-1, -1};
    // The cuts drawn by hand on the plan outline.
    CArray<CRCutData, const CRCutData&> m_aManualCuts;
    // The hip setback of each side, entry 1 - side, once it was found.
    double m_dHipSetback[2] = {};
    BYTE m_bHipSetbackValid[2] = {};
    // The support points last found along the truss's roof-surface
    // stretches, per selector 0, 1 and 2, in truss coordinates.
    CGPolygonCache m_aSupportPolygons[3];
    // What the support search and the hip setbacks found for the old
    // geometry no longer holds once the truss moved or changed its shape.
    void vInvalidateGeometryCaches();

    // The truss's pieces from the project's load areas; a change sends every
    // truss of its mark back to design, unless the project is being read.
    void vRefreshLoadAreaPieces(CKapDoc* pDoc, CRTruss* pTruss);
    CArray<CRLoadAreaData, const CRLoadAreaData&> m_aLoadAreaPieces;
    bool m_bLoadAreaPiecesKnown = false;
    // Clones of what the drawn and the roving load lines last gave the truss, in their
    // order; a change sends the mark back to design as the pieces do.
    void vRefreshHoistLoads(CKapDoc* pDoc, CRTruss* pTruss);
    // Load entry nPosition of the support, its loads read from the design
    // file on the first request and kept; a support whose file gives none
    // is read again next time.
    CRLoadData* pGetLoads(int nSupport, int nPosition, const CString& strDesignFile);
    std::vector<std::unique_ptr<CRHoistLoadData>> m_aHoistLoads;
    std::map<int, std::unique_ptr<CGCArray<CRLoadData>>> m_mapLoads;
    bool m_bHoistLoadsKnown = false;

    // The strongback crossings of a metal-web joist.
    int nFindStrongback(const CGPoint& p) const;
    bool bGetStrongbackAt(const CGPoint& p, CRStrongbackData& data) const;
    void vMarkStrongbackAt(const CGPoint& p);
    // The crossings the design program knows of.
    void vGetStrongbackPoints(CGPointArray& aPnts) const;
    // Section "Tralvek", list "SB", of the joist's design file.
    void vReadStrongbacks(CRTruss* pJoist, const CString& strFile);
    void vWriteStrongbacks(CRTruss* pJoist, const CString& strFile) const;
    CArray<CRStrongbackData, const CRStrongbackData&> m_aStrongbacks;

    // Kept with the truss in the project file.
    // Nine entries, one per pricing type; a format-380 file holds more.
    CArray<CRTrussPricingEntry, const CRTrussPricingEntry&> m_aPricing;
    CRDormerData m_Dormer;
    CRSteelBeamPlate m_SteelBeamPlate;
    CRRimJoistData m_RimJoist;
    // Not stored: written to the design file only.
    CRFloorTrussData m_FloorTruss;
    // Set by every truss, copied and stored; nothing reads it.
    BYTE m_bStoredFlag = 1;
    // Count, then each entry, as the project file holds them; only format
    // 380 keeps the floor-truss values there, behind the first eight types.
    void vSerializePricing(CArchive& ar);
    void vSerializeManualCuts(CArchive& ar);
    // The object of each entry is stored as a reference to its truss.
    void vSerializeManualTransfers(CArchive& ar);
};

// Every entry of the truss's load-transfer data that names the removed truss
// goes; a truss without such data is left as it is.
void vRemoveLoadLinksTo(CRTruss* pTruss, const CRTruss* pRemoved);
// Every main truss of the document updates its support and load data; the
// model update runs it after every edit.
void vUpdateTrussSupports(CKapDoc* pDoc);
