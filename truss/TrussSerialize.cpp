// The truss record of the project file. Every value has the first format
// that holds it; nothing here may be reordered, since older files and older
// program versions read the bytes in exactly this order.
#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/AfxArchive.h"
#include "project/DesignCodeTests.h"
#include "project/RCommon.h"
#include "roof/RRoofSurfaceLine.h"
#include "runtime/Guard.h"
#include "runtime/Profile.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "truss/TrussListPlaces.h"
#include "core/ArchiveValues.h"

namespace
{
// The design code that keeps its own building types in old files.
constexpr short nCodeOwnBuildingType = 14;

// The flag writers reduce any non-zero value to 1, so the file holds 0 or 1 whatever the member
// contains. The width, 16 or 8 bits, is part of the format and must match the reader used for the
// same value.
void vPutFlag16(CArchive& ar, int bValue) { ar << (short)(bValue != 0 ? 1 : 0); }
void vPutFlag8(CArchive& ar, int bValue) { ar << (BYTE)(bValue != 0 ? 1 : 0); }
short nGetShort(CArchive& ar) { return tReadValue<short>(ar); }
// The reading helpers name the stored width themselves, so that the type of the member receiving
// the value can't change how many bytes are taken.
int nGetInt32(CArchive& ar) { return tReadValue<int32_t>(ar); }
BYTE bGetByte(CArchive& ar) { return tReadValue<BYTE>(ar); }
double dGetDouble(CArchive& ar)
{
    double d = 0.0;
    ar >> d;
    return d;
}
// Counterpart of vPutFlag16; any non-zero value in the file counts as set.
BYTE bGetFlag16(CArchive& ar) { return nGetShort(ar) != 0 ? 1 : 0; }
BYTE bGetFlag8(CArchive& ar) { return bGetByte(ar) != 0 ? 1 : 0; }
// SerializeBool works on a bool by reference in the direction of the archive, so the int flag goes
// through a local. bGetBool32 does the same for reading.
void vPutBool32(CArchive& ar, int bValue)
{
    bool b = bValue != 0;
    SerializeBool(ar, b);
}
BYTE bGetBool32(CArchive& ar)
{
    bool b = false;
    SerializeBool(ar, b);
    return b ? 1 : 0;
}

// The position in the document's truss list as a 16-bit value; 65535 when
// the object is not in it.
void vPutListIndex(CArchive& ar, CKapDoc* pDoc, const CObject* pObject)
{
    // The loading code takes these two bytes as a signed short, so the 65535 of a missing object
    // comes back as -1.
    const int i = pObject != nullptr ? CRTrussListPlaces::nPlaceIn(*pDoc->pGetTrussAr(), pObject) : -1;
    ar << (WORD)(i < 0 ? 0xFFFF : i);
}

void vSerializeDoubles(CArchive& ar, CArray<double, double>& a) { a.Serialize(ar); }

// One more than the highest id any truss of the document has.
int nNextUniqueId(CKapDoc* pDoc)
{
    // Starting from 0 makes the first id 1 when the list is empty or no truss has a positive id.
    // Ids 3 and 7 give 8; gaps aren't filled.
    int nMax = 0;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(pTrusses->GetAt(i));
        if (pTruss != nullptr && pTruss->m_nUniqueId > nMax)
            nMax = pTruss->m_nUniqueId;
    }
    return nMax + 1;
}

// Gives -1 both when the document has no code file and when the file has no such entry, so callers
// can't tell the two apart.
short nDefaultBuildingType(CKapDoc* pDoc)
{
    const CString strFile = pDoc->strGetCodeFile();
    if (strFile.IsEmpty())
        return -1;
    return (short)iGetProfileInt("BuildingType", "Default", -1, strFile);
}
} // namespace

// Stores infill sections as indexes, not as objects. Reading just keeps the indexes and distances
// in m_aStoredInfill and m_aStoredOpeningDist; nothing is resolved to a section here. Both
// directions use an int32 count, that many int32 indexes, then the array of distances.
void CRTruss::vSerializeInfillData(CArchive& ar)
{
    if (ar.IsStoring())
    {
        CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
        // If the document is missing or no sections are laid, the indexes read earlier are written
        // again, so that loading and saving alone doesn't lose them.
        if (pDoc != nullptr && m_arInfillSections.GetSize() > 0)
        {
            // The sections as laid now, by their places among all sections
            // of the document's trusses.
            CPBaseAr<CRInfillSection*> aAll;
            // The index counts through the sections of all trusses together, so it depends on the
            // order in which this call collects them.
            vGetInfillSectionsOfTrusses(*pDoc->pGetTrussAr(), aAll);
            ar << (int32_t)m_arInfillSections.GetSize();
            for (INT_PTR i = 0; i < m_arInfillSections.GetSize(); ++i)
            {
                // Stays -1 when the section isn't found, and is written even so, because the count
                // already out promises one index per section. The loop ends at the first match.
                int32_t nIndex = -1;
                for (INT_PTR k = 0; k < aAll.GetSize() && nIndex < 0; ++k)
                    if (aAll[k] == m_arInfillSections[i])
                        nIndex = int32_t(k);
                ar << nIndex;
            }
        }
        else
        {
            ar << (int32_t)m_aStoredInfill.GetSize();
            for (INT_PTR i = 0; i < m_aStoredInfill.GetSize(); ++i)
                ar << (int32_t)m_aStoredInfill[i];
        }
        // The openings' crossings as they are now; without the document the
        // ones read with the project go back out.
        if (pDoc != nullptr)
        {
            CArray<double, double> aDistances;
            vGetOpeningDistances(pDoc, aDistances);
            aDistances.Serialize(ar);
        }
        else
            m_aStoredOpeningDist.Serialize(ar);
        return;
    }
    // Reading replaces what an earlier load left; both lists are emptied before anything can
    // throw.
    m_aStoredInfill.RemoveAll();
    m_aStoredOpeningDist.RemoveAll();
    const int nCount = nGetInt32(ar);
    // A negative count can't come from the writer, so loading stops with an archive exception
    // instead of going on out of step.
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < nCount; ++i)
        m_aStoredInfill.Add(nGetInt32(ar));
    m_aStoredOpeningDist.Serialize(ar);
}

// Writes or reads one truss. The head has separate branches for storing and loading, which must
// match value by value; the tail after them is shared and mostly lets members serialize themselves
// in either direction. A new value needs the same version test, width and position on both sides,
// or everything after it in the file is misread.
void CRTruss::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    // Without a document there is no format version, so no bytes are written or read.
    if (bCheckFailed(pDoc != nullptr))
        return;
    // V decides what the record contains, both when storing and when loading, so a project can
    // also be stored in an earlier format. S takes part in a single test, for the last value of
    // the head.
    const short V = pDoc->m_nFormatVersion;
    const short S = pDoc->m_nFormatRead;
    CRTrussAuxData* pAux = pGetAuxData();
    CRCommon& common = *pDoc->pGetCommon();

    if (ar.IsStoring())
    {
        // Entries 1 and 2 of the array repeat m_dLoadValue[0] and [1]. They are refreshed here
        // because just the array is written, far down in the tail; loading copies them back at the
        // end.
        if (m_aLoadValues.GetSize() > 1)
            m_aLoadValues[1] = m_dLoadValue[0];
        if (m_aLoadValues.GetSize() > 2)
            m_aLoadValues[2] = m_dLoadValue[1];

        // From here to the rotation the values are written with hardly any version test, although
        // the reader has tests as high as 260 for them. The storing branch therefore yields a
        // readable record just for formats from 260 on.
        ar << m_nRefLine << m_nPlies << m_strMark << m_nMarkAlign << m_nMarkSide << m_dMarkHeight;
        for (short i = 0; i < 2; ++i)
        {
            m_Pnt[i].Serialize(ar);
            // Formats before 298 know just 0 and 1 here. A state of 2 stored for format 297
            // becomes 0, and the reader applies the same reduction.
            if (V >= 298)
                ar << (BYTE)m_nEndState[i];
            else
                ar << (BYTE)(m_nEndState[i] == 1 ? 1 : 0);
            ar << m_nEndCode[i];
            // The end code tells the reader what follows: from 100 on a roof plane index, below
            // that a 16-bit place in the truss list. The code must be written first.
            if (m_nEndCode[i] >= 100)
            {
                CRRoofPlaneIndex index;
                // If the end object isn't a roof surface line, the index goes out as constructed,
                // so that the record keeps its length.
                if (auto* pLine = dynamic_cast<CRRoofSurfaceLine*>(m_pEndObject[i]))
                    pLine->vGetIndex(index);
                index.Serialize(ar);
            }
            else
                vPutListIndex(ar, pDoc, m_pEndObject[i]);
            vPutFlag8(ar, pAux->m_bCutOff[i]);
            pAux->m_CutPnt[i].Serialize(ar);
            vPutListIndex(ar, pDoc, pAux->m_pCutPartner[i]);
        }
        for (int i = 0; i < 2; ++i)
            ar << m_dEndHeight[i] << (BYTE)m_bEndFollowsLine[i];
        ar << m_dSideOffset << m_dLadderSpacing;
        m_aPlanOutline.Serialize(ar);
        ar << m_strGroup;
        vPutFlag8(ar, m_bHasReturn);
        // The heels and end cuts go out with index 1 before index 0, and the reader takes them in
        // that order. Several later pairs do the same, so check both branches before turning one
        // into a loop.
        ar << (WORD)m_nHipPolicy << (short)m_nHeel[1] << (short)m_nHeel[0] << (short)m_nEndCut[1]
           << (short)m_nEndCut[0] << m_dSupportLevel;
        vPutFlag16(ar, m_bSupportLevelRelative);
        vPutFlag8(ar, pAux->m_bSarking);
        ar << (short)nGetLayer();
        m_MarkOffset.Serialize(ar);
        ar << (short)m_nMultipleCount;
        vPutFlag16(ar, m_bMultiple);
        CKapDoc* pActive = pGetActiveDoc();
        // The flag is written as set just when the active document uses a UK or SA code; otherwise
        // the file gets 0 even if the member is set. The test looks at the active document, not at
        // the one being stored.
        vPutFlag16(ar, m_bAllowCutOff && pActive != nullptr && bIsUKOrSACode(pActive));
        vPutFlag16(ar, m_bHipType);
        vPutFlag16(ar, m_bStored186);
        vPutFlag16(ar, m_bActLTReceiver);
        vPutFlag16(ar, m_bSetting125);
        ar << m_strDesignName << (short)m_nStubSup[0] << (short)m_nStubSup[1] << (short)m_nOpeningMode;
        // Whether this value is in the file depends on a project setting, not just on the version.
        // The reader makes the same test, so the setting must already have its stored value when
        // the trusses are loaded.
        if (pDoc->nGetCommonInt(100) != 0)
            ar << m_dLoadCC;
        ar << m_nAtticRoom << m_dAtticRoomWidth << m_dAtticRoomDim << (int32_t)m_nDormer
           << (short)m_nExternalSupport << (int32_t)m_nLoadSign;
        vPutFlag8(ar, m_bPlasterBoard);
        ar << m_dPlasterBoardLoad << m_nSetting174;
        // Older programs turned planks the other way round.
        ar << (V < 321 && m_Type.m_nFamily == 3 ? m_dRotation - 180.0 : m_dRotation);
        if (V >= 345)
            ar << (int32_t)m_nRedPress << m_dRedPressValue;
        ar << m_dRotation2;
        if (V >= 272)
            ar << m_nSetting180;
        if (V >= 277)
            ar << (int32_t)m_nUniqueId;
        if (V >= 278)
            ar << m_dSysPitchBCL << m_dSysPitchBCR;
        if (V >= 279)
            ar << m_dCeilPitch;
        if (V >= 281)
            ar << m_strSystemTruss;
        // Each value is tested on its own, exactly as the reader tests it,
        // so that a file saved for an older program reads back in step.
        if (V >= 283)
            ar << (int32_t)m_nDesignCase;
        // Formats 292 to 311 hold this as a whole number, so 2.7 is stored as 2; from 312 on the
        // full double is kept.
        if (V >= 312)
            ar << m_dIntJoist;
        else if (V >= 292)
            ar << (int32_t)m_dIntJoist;
        if (V >= 303)
            ar << m_nBuildingType;
        if (V >= 310)
            ar << m_nSetting212;
        if (V >= 311)
        {
            vPutFlag16(ar, m_bSetting213);
            ar << m_dSetting72[0];
        }
        if (V >= 320)
            ar << m_dSetting74[1] << m_dSetting74[0];
        if (V >= 334)
            ar << (int32_t)m_nMacroCode;
        if (V >= 340)
        {
            vPutFlag8(ar, m_nStored340);
            ar << m_strStored340;
        }
        if (V >= 368)
            ar << m_strStored368;
        // Format 341 alone has one double at this place. A zero fills it, and the reader drops it.
        if (V >= 342)
            ar << m_nRaiseSup[0] << m_nRaiseSup[1] << m_dDormerNotch;
        else if (V == 341)
            ar << 0.0;
        if (V >= 348)
            ar << m_dDormerNotchTol << m_dDormerDim[0] << m_dDormerDim[1];
        if (V >= 355)
            ar << m_nProductionSet;
        if (V >= 361)
            ar << m_dPanelHeight;
        if (V >= 365)
            ar << m_dUKValue;
        if (V >= 367)
            ar << m_nSetting257;
        if (V >= 369)
            vPutFlag8(ar, m_bSetting258);
        if (V >= 371)
        {
            ar << (int32_t)m_nSetting260 << (int32_t)m_nSetting261;
            vPutFlag8(ar, m_bSetting262);
            ar << m_dSetting92 << m_dSetting93 << m_dSetting91;
        }
        if (V >= 372)
            ar << m_dEndValue[0] << m_dEndValue[1];
        if (V >= 377)
            ar << (int32_t)m_nEndDetail[0] << (int32_t)m_nEndDetail[1];
        if (V >= 378)
            ar << (int32_t)m_nMarkState;
        if (V >= 381)
            ar << (int32_t)m_nGableWind;
        if (V >= 403)
            ar << m_nSetting291;
        if (V >= 404)
            ar << m_nEndValue2[0] << m_nEndValue2[1] << m_dSetting110[0] << m_dSetting110[1];
        if (V >= 425)
        {
            ar << m_nSetting306;
            vPutFlag8(ar, m_bFlag18);
            vPutFlag8(ar, m_bSetting307);
            vPutFlag8(ar, m_bFlag17);
            ar << m_dSetting127;
        }
        if (V >= 441)
            ar << m_dSetting136;
        if (V >= 444)
            ar << m_dSetting137[1] << m_dSetting137[0] << m_dSetting138[1] << m_dSetting138[0];
        if (V >= 458)
            ar << (int32_t)m_nParts;
        // This block and the next stand before the value of format 480. The sequence in the file
        // is fixed by position, not by version number, so sorting the tests would break it.
        if (V >= 481)
        {
            vPutFlag8(ar, m_bLadderMatch);
            ar << m_strLadderGrade << (int32_t)m_nLadderTimberWidth << (int32_t)m_nLadderTimberHeight
               << m_nLadderRafters;
            vPutFlag8(ar, m_bCreateNogging);
            ar << m_dNoggingCentres;
            vPutFlag8(ar, m_bLadderFollow);
            ar << m_dLadderPitch << m_dLadderSpan << m_dLadderOverhang;
            vPutFlag8(ar, m_bLadderHorTC);
        }
        if (V >= 553)
        {
            vPutFlag8(ar, m_bInterNoggin);
            ar << m_dInterNogginWidth;
        }
        if (V >= 480)
            ar << (int32_t)m_nSetting333;
        // The value exists in formats 483 to 485 and nowhere else, hence the upper limit here and
        // in the reader.
        if (V >= 483 && V <= 485)
            ar << m_nAtticHat;
        if (V >= 495)
            ar << m_dBearingOffset[0] << m_dBearingOffset[1];
        if (V >= 496)
            vPutFlag8(ar, m_bMultiWebBlocks);
        if (V >= 497)
        {
            ar << m_nWebStrengthening[0] << m_nWebStrengthening[1];
            vPutFlag8(ar, m_bSingleChaseVertical);
        }
        if (V >= 539)
            ar << (int32_t)m_nFitType[0] << (int32_t)m_nFitType[1] << m_dFitValue[0] << m_dFitValue[1];
        if (V >= 560)
            vPutFlag8(ar, m_bPlateAllVertical);
        // The second half of a pair whose first half was written back at format 311. It can't be
        // placed beside it without shifting the bytes between.
        if (V >= 583)
            ar << m_dSetting72[1];
        if (V >= 584)
        {
            vPutFlag8(ar, m_bApplyInstantaneousLimit);
            ar << m_nInstantaneousLimit[0];
        }
        if (V >= 585)
            vPutFlag8(ar, m_bGirderFixing);
        if (V >= 587)
            ar << m_nInstantaneousLimit[1];
    }
    else
    {
        m_nRefLine = nGetShort(ar);
        // Formats before 129 carry the width, and shortly after it the type, in the truss record
        // itself. Later ones don't, so neither is touched here for them.
        if (V < 129)
            ar >> m_dWidth;
        m_nPlies = nGetShort(ar);
        if (V < 129)
        {
            m_Type.m_nFamily = nGetShort(ar);
            m_Type.m_nVariant = nGetShort(ar);
            // Old files numbered the main-truss subtypes from 4 on one lower.
            if (m_Type.m_nFamily == 0 && m_Type.m_nVariant > 3)
                ++m_Type.m_nVariant;
        }
        ar >> m_strMark;
        m_nMarkAlign = nGetShort(ar);
        m_nMarkSide = nGetShort(ar);
        ar >> m_dMarkHeight;
        for (short i = 0; i < 2; ++i)
        {
            m_Pnt[i].Serialize(ar);
            // The end index moved: before 119 it precedes the state byte, from 119 on it follows
            // the end code. Exactly one of the two places applies to a file.
            if (V < 119)
                m_nEndIndex[i] = nGetShort(ar);
            const BYTE nState = bGetByte(ar);
            // The byte is taken in every format; just its meaning depends on the version. Before
            // 298 a value other than 1 counts as 0.
            m_nEndState[i] = V >= 298 ? nState : (nState == 1 ? 1 : 0);
            m_nEndCode[i] = nGetShort(ar);
            if (V >= 119)
            {
                // Loading keeps indexes and sets no end pointers here. For a roof plane the plane
                // index is kept and m_nEndIndex is set to 1; otherwise m_nEndIndex is the truss
                // list place, -1 for none.
                if (m_nEndCode[i] >= 100)
                {
                    m_EndPlaneIndex[i].Serialize(ar);
                    m_nEndIndex[i] = 1;
                }
                else
                    m_nEndIndex[i] = nGetShort(ar);
            }
            if (V >= 219)
            {
                pAux->m_bCutOff[i] = bGetFlag8(ar);
                pAux->m_CutPnt[i].Serialize(ar);
                pAux->m_nCutPartnerIndex[i] = nGetShort(ar);
            }
        }
        if (V < 129)
            for (int i = 0; i < 7; ++i)
                ar >> m_strJobText[i];
        if (V >= 118)
            for (int i = 0; i < 2; ++i)
            {
                ar >> m_dEndHeight[i];
                m_bEndFollowsLine[i] = bGetByte(ar);
            }
        // Values that stood in the record up to format 128. The load spacing can also come from
        // the later place at format 209, but a single file never has both.
        if (V < 129)
        {
            m_nSetting14 = bGetByte(ar);
            ar >> m_dLoadCC;
            m_DeadLoad.Serialize(ar);
            m_LiveLoad.Serialize(ar);
            if (V >= 118)
            {
                m_Bracing.Serialize(ar);
                m_Dimensions.Serialize(ar);
            }
        }
        if (V == 128)
            m_bTypeNoActive = bGetByte(ar);
        if (V >= 128)
            ar >> m_dSideOffset;
        if (V >= 132)
            ar >> m_dLadderSpacing;
        // It isn't handed the archive, so it takes no bytes of the record. Members that are read
        // further down end up with the value from the file, whatever was set here.
        vReadDesignState();
        if (V >= 136)
            m_aPlanOutline.Serialize(ar);
        if (V >= 139)
            ar >> m_strGroup;
        if (V >= 152)
            m_bHasReturn = bGetFlag8(ar);
        if (V >= 155)
        {
            // Read through a WORD so that exactly two bytes are taken, whatever the type of the
            // member.
            WORD nPolicy = 0;
            ar >> nPolicy;
            m_nHipPolicy = nPolicy;
        }
        if (V >= 185)
        {
            m_nHeel[1] = nGetShort(ar);
            m_nHeel[0] = nGetShort(ar);
        }
        // The support level came with format 192 and its relative flag with 211. Before 192 both
        // get fixed defaults, an absolute level of 0.
        if (V >= 192)
        {
            m_nEndCut[1] = nGetShort(ar);
            m_nEndCut[0] = nGetShort(ar);
            ar >> m_dSupportLevel;
        }
        else
        {
            m_dSupportLevel = 0.0;
            m_bSupportLevelRelative = 0;
        }
        if (V >= 211)
            m_bSupportLevelRelative = bGetFlag16(ar);
        if (V >= 251)
            pAux->m_bSarking = bGetFlag8(ar);
        // Formats 192 to 199 have an extra double here. It is read and dropped just to stay in
        // step.
        if (V >= 192 && V <= 199)
            dGetDouble(ar);
        if (V >= 158)
            vSetLayer(nGetShort(ar));
        if (V >= 172)
            m_MarkOffset.Serialize(ar);
        if (V >= 179)
        {
            vSetMultipleCount(nGetShort(ar));
            vSetMultiple(bGetFlag16(ar));
        }
        // Files from before 181 allow the cut-off and aren't of hip type; these defaults stand in
        // for the two missing flags.
        if (V >= 181)
        {
            m_bAllowCutOff = bGetFlag16(ar);
            m_bHipType = bGetFlag16(ar);
        }
        else
        {
            m_bAllowCutOff = 1;
            m_bHipType = 0;
        }
        m_bStored186 = V >= 186 ? bGetFlag16(ar) : 1;
        if (V >= 188)
            m_bActLTReceiver = bGetFlag16(ar);
        if (V >= 197)
            m_bSetting125 = bGetFlag16(ar);
        // Before 190 there was no separate design name, so the mark is used. This relies on
        // m_strMark having been read above.
        if (V >= 190)
            ar >> m_strDesignName;
        else
            m_strDesignName = m_strMark;
        if (V >= 203)
        {
            m_nStubSup[0] = nGetShort(ar);
            m_nStubSup[1] = nGetShort(ar);
        }
        if (V >= 208)
            m_nOpeningMode = nGetShort(ar);
        if (V >= 209 && pDoc->nGetCommonInt(100) != 0)
            ar >> m_dLoadCC;
        // Older files take the attic room from the project's common settings, and the dormer gets
        // -1. The common settings must therefore be loaded before the trusses.
        if (V >= 223)
        {
            ar >> m_nAtticRoom >> m_dAtticRoomWidth >> m_dAtticRoomDim;
            m_nDormer = nGetInt32(ar);
        }
        else
        {
            m_nAtticRoom = common.nGetInt(146) != 0 ? 1 : 0;
            m_dAtticRoomWidth = common.dGetReal(62);
            m_dAtticRoomDim = common.dGetReal(63);
            m_nDormer = -1;
        }
        if (V >= 229)
            m_nExternalSupport = nGetShort(ar);
        m_nLoadSign = V >= 233 ? nGetInt32(ar) : -1;
        if (V >= 252)
        {
            m_bPlasterBoard = bGetByte(ar);
            ar >> m_dPlasterBoardLoad;
        }
        if (V >= 255)
            ar >> m_nSetting174;
        if (V >= 260)
            ar >> m_dRotation;
        // Stands between the two rotations because the writer puts it there, although both
        // rotations are of format 260. Merging the two tests for 260 would misread files from 345
        // on.
        if (V >= 345)
        {
            m_nRedPress = nGetInt32(ar);
            ar >> m_dRedPressValue;
        }
        if (V >= 260)
            ar >> m_dRotation2;
        if (V >= 272)
            ar >> m_nSetting180;
        // A truss from before 277 gets one more than the highest id found in the document's list
        // at this moment, so the result depends on what the list already holds.
        m_nUniqueId = V >= 277 ? nGetInt32(ar) : nNextUniqueId(pDoc);
        if (V >= 278)
            ar >> m_dSysPitchBCL >> m_dSysPitchBCR;
        if (V >= 279)
            ar >> m_dCeilPitch;
        if (V >= 281)
            ar >> m_strSystemTruss;
        if (V >= 283)
            m_nDesignCase = nGetInt32(ar);
        // Three cases: a double from 312 on, a whole number for 292 to 311, and -1 for files that
        // have no value.
        if (V >= 312)
            ar >> m_dIntJoist;
        else if (V >= 292)
            m_dIntJoist = nGetInt32(ar);
        else
            m_dIntJoist = -1.0;
        if (V >= 303)
            ar >> m_nBuildingType;
        // For formats before 346 the value just read is replaced by the default of the code file,
        // unless the design code is the one that keeps its own types. It must follow the read, as
        // formats 303 to 345 do have the bytes.
        if (V < 346 && pDoc->eDesignCode != nCodeOwnBuildingType)
            m_nBuildingType = nDefaultBuildingType(pDoc);
        // The cast gives both sides of the choice the same type; -1 is the value for files before
        // 310.
        m_nSetting212 = V >= 310 ? nGetShort(ar) : (short)-1;
        if (V >= 311)
        {
            m_bSetting213 = bGetFlag16(ar);
            ar >> m_dSetting72[0];
            // The file has one value here, used for both entries. From format 583 on the second is
            // overwritten by its own value further down, so this copy must come first.
            m_dSetting72[1] = m_dSetting72[0];
        }
        else
        {
            m_bSetting213 = common.nGetInt(213) != 0 ? 1 : 0;
            m_dSetting72[0] = m_dSetting72[1] = common.dGetReal(72);
        }
        if (V >= 320)
            ar >> m_dSetting74[1] >> m_dSetting74[0];
        if (V >= 334)
            m_nMacroCode = nGetInt32(ar);
        if (V >= 340)
        {
            m_nStored340 = bGetByte(ar);
            ar >> m_strStored340;
        }
        if (V >= 368)
            ar >> m_strStored368;
        // From 342 on the two values and the notch are read. Format 341 has a single double in
        // their place, which is dropped, and older files have nothing; both get zeros.
        if (V >= 342)
            ar >> m_nRaiseSup[0] >> m_nRaiseSup[1] >> m_dDormerNotch;
        else
        {
            if (V == 341)
                dGetDouble(ar);
            m_nRaiseSup[0] = m_nRaiseSup[1] = 0;
            m_dDormerNotch = 0.0;
        }
        if (V >= 348)
            ar >> m_dDormerNotchTol >> m_dDormerDim[0] >> m_dDormerDim[1];
        if (V >= 355)
            ar >> m_nProductionSet;
        if (V >= 361)
            ar >> m_dPanelHeight;
        if (V >= 365)
            ar >> m_dUKValue;
        if (V >= 367)
            ar >> m_nSetting257;
        // Just a byte of exactly 1 counts as set here and for m_bSetting262 below, unlike
        // bGetFlag8, which accepts any non-zero byte.
        if (V >= 369)
            m_bSetting258 = bGetByte(ar) == 1 ? 1 : 0;
        if (V >= 371)
        {
            m_nSetting260 = nGetInt32(ar);
            m_nSetting261 = nGetInt32(ar);
            m_bSetting262 = bGetByte(ar) == 1 ? 1 : 0;
            ar >> m_dSetting92 >> m_dSetting93 >> m_dSetting91;
        }
        if (V >= 372)
            ar >> m_dEndValue[0] >> m_dEndValue[1];
        if (V >= 377)
        {
            m_nEndDetail[0] = nGetInt32(ar);
            m_nEndDetail[1] = nGetInt32(ar);
        }
        if (V >= 378)
            m_nMarkState = nGetInt32(ar);
        if (V >= 381)
            m_nGableWind = nGetInt32(ar);
        if (V >= 403)
            ar >> m_nSetting291;
        // Before 404 an end with detail 3 takes its value from the active document's common
        // setting; other ends are left alone. The end details must have been read already, which
        // the order above ensures.
        if (V >= 404)
            ar >> m_nEndValue2[0] >> m_nEndValue2[1] >> m_dSetting110[0] >> m_dSetting110[1];
        else
        {
            CKapDoc* pActive = pGetActiveDoc();
            for (int i = 0; i < 2; ++i)
                if (m_nEndDetail[i] == 3 && pActive != nullptr)
                    m_nEndValue2[i] = pActive->nGetCommonInt(292);
        }
        if (V >= 425)
        {
            ar >> m_nSetting306;
            m_bFlag18 = bGetFlag8(ar);
            m_bSetting307 = bGetFlag8(ar);
            m_bFlag17 = bGetFlag8(ar);
            ar >> m_dSetting127;
        }
        if (V >= 441)
            ar >> m_dSetting136;
        // Takes no bytes. Unless the project flag is set, an end value survives just for an end
        // with detail 2, so details 2 and 3 with values 50 and 70 leave 50 and 0. It has to stand
        // after both the values and the details are read.
        if (!pDoc->bIsProjectFlagSet(2))
            for (int i = 0; i < 2; ++i)
                if (m_nEndDetail[i] != 2)
                    m_dEndValue[i] = 0.0;
        if (V >= 444)
            ar >> m_dSetting137[1] >> m_dSetting137[0] >> m_dSetting138[1] >> m_dSetting138[0];
        if (V >= 458)
            m_nParts = nGetInt32(ar);
        if (V >= 481)
        {
            m_bLadderMatch = bGetFlag8(ar);
            ar >> m_strLadderGrade;
            m_nLadderTimberWidth = nGetInt32(ar);
            m_nLadderTimberHeight = nGetInt32(ar);
            ar >> m_nLadderRafters;
            m_bCreateNogging = bGetFlag8(ar);
            ar >> m_dNoggingCentres;
            m_bLadderFollow = bGetFlag8(ar);
            ar >> m_dLadderPitch >> m_dLadderSpan >> m_dLadderOverhang;
            m_bLadderHorTC = bGetFlag8(ar);
        }
        if (V >= 553)
        {
            m_bInterNoggin = bGetFlag8(ar);
            ar >> m_dInterNogginWidth;
        }
        if (V >= 480)
            m_nSetting333 = nGetInt32(ar);
        if (V >= 483 && V <= 485)
            ar >> m_nAtticHat;
        if (V >= 495)
            ar >> m_dBearingOffset[0] >> m_dBearingOffset[1];
        if (V >= 496)
            m_bMultiWebBlocks = bGetFlag8(ar);
        if (V >= 497)
        {
            ar >> m_nWebStrengthening[0] >> m_nWebStrengthening[1];
            m_bSingleChaseVertical = bGetFlag8(ar);
        }
        if (V >= 539)
        {
            m_nFitType[0] = nGetInt32(ar);
            m_nFitType[1] = nGetInt32(ar);
            ar >> m_dFitValue[0] >> m_dFitValue[1];
        }
        if (V >= 560)
            m_bPlateAllVertical = bGetFlag8(ar);
        if (V >= 583)
            ar >> m_dSetting72[1];
        if (V >= 584)
        {
            m_bApplyInstantaneousLimit = bGetFlag8(ar);
            ar >> m_nInstantaneousLimit[0];
        }
        if (V >= 585)
            m_bGirderFixing = bGetFlag8(ar);
        // Either test is enough: a V of 587 or more, or a document whose m_nFormatRead is exactly
        // 588, whatever V is.
        if (V >= 587 || S == 588)
            ar >> m_nInstantaneousLimit[1];
    }

    // The common tail, in the same order both ways.
    const bool bStoring = ar.IsStoring();
    // Storing writes these arrays for every V, while loading expects them from 213 on.
    if (bStoring || V >= 213)
    {
        m_aMetalWorkPnts.Serialize(ar);
        m_aMetalWorkEndPnts.Serialize(ar);
    }
    // From 244 on a truss has its own code settings in the file. Older ones start from the
    // project's common settings; when storing for such a format nothing is written and the
    // settings stay untouched.
    if (V >= 244)
        m_CodeSettings.vSerialize(ar);
    else if (!bStoring)
        m_CodeSettings.vInitFromCommon(common);
    if (V >= 254)
        pAux->vSerializePricing(ar);
    if (V >= 257)
        pAux->vSerializeManualCuts(ar);
    if (V >= 259)
        vSerializeInfillData(ar);
    else if (!bStoring)
    {
        // Files without infill data must not leave the indexes of an earlier load behind, since
        // vSerializeInfillData would write them out again.
        m_aStoredInfill.RemoveAll();
        m_aStoredOpeningDist.RemoveAll();
    }
    if (V >= 261)
        pAux->vSerializeManualTransfers(ar);
    if (bStoring)
    {
        if (V >= 286)
            vPutBool32(ar, m_bChordSideFlag);
        if (V >= 288)
        {
            // The number of flags that follow, always one here. The count lets the reader step
            // over further flags.
            ar << (int32_t)1;
            vPutBool32(ar, pAux->m_bStoredFlag);
        }
    }
    else
    {
        if (V >= 286)
            m_bChordSideFlag = bGetBool32(ar);
        if (V >= 288)
        {
            const int nFlags = nGetInt32(ar);
            if (nFlags < 0)
                AfxThrowArchiveException(CArchiveException::badIndex);
            // Each flag is read, but just the first is kept: with a count of 3 the second and
            // third are taken from the file and dropped, so what follows is still in step.
            for (int i = 0; i < nFlags; ++i)
            {
                const BYTE b = bGetBool32(ar);
                if (i == 0)
                    pAux->m_bStoredFlag = b;
            }
        }
    }
    if (V >= 313)
        pAux->m_Color.Serialize(ar);
    if (V >= 319)
    {
        if (bStoring)
            vPutBool32(ar, m_bStored319);
        else
            m_bStored319 = bGetBool32(ar);
    }
    if (V >= 341)
    {
        pAux->m_Dormer.Serialize(ar);
        // Format 341 has two dormer records. The local one fills the second place with defaults
        // when storing and swallows it when loading, as the same call serves both directions.
        if (V == 341)
        {
            CRDormerData second;
            second.Serialize(ar);
        }
    }
    if (bStoring)
    {
        if (V >= 383)
            vPutBool32(ar, m_bRovingLoad);
        if (V >= 389)
            ar << (int32_t)m_nStoredChamfer;
        if (V >= 406)
            ar << (int32_t)m_nCompareValue;
    }
    else
    {
        // When the file has no value, the roving load flag stays as it was, while the other two
        // are set to -1 and 0.
        m_bRovingLoad = V >= 383 ? bGetBool32(ar) : m_bRovingLoad;
        m_nStoredChamfer = V >= 389 ? nGetInt32(ar) : -1;
        m_nCompareValue = V >= 406 ? nGetInt32(ar) : 0;
    }
    // m_aLoadValues also carries m_dLoadValue, which has no place of its own in the record; the
    // copy at the end of loading depends on this read.
    if (V >= 408)
    {
        m_aChamferEdited.Serialize(ar);
        m_aLoadValues.Serialize(ar);
        m_aIntValues.Serialize(ar);
    }
    if (V >= 418)
        pAux->m_SteelBeamPlate.vSerialize(ar);
    if (bStoring)
    {
        if (V >= 423)
            vPutBool32(ar, m_bActLTSource);
        if (V >= 429)
            vPutBool32(ar, m_bStored429);
        if (V >= 437)
            ar << (int32_t)m_nHorWeb;
    }
    else
    {
        if (V >= 423)
            m_bActLTSource = bGetBool32(ar);
        if (V >= 429)
            m_bStored429 = bGetBool32(ar);
        if (V >= 437)
            m_nHorWeb = nGetInt32(ar);
    }
    if (V >= 463)
        pAux->m_RimJoist.Serialize(ar);
    // The mask goes through its accessors in both directions, with a fixed width of 32 bits.
    if (V >= 468)
    {
        if (bStoring)
            ar << (int32_t)nGetViewMask();
        else
            vSetViewMask(nGetInt32(ar));
    }
    if (V >= 534)
        vSerializeDoubles(ar, m_aBlockingStations);
    if (V >= 538)
    {
        vSerializeDoubles(ar, m_aNoggingStations);
        vSerializeDoubles(ar, m_aStrapStations);
        m_aBracePnts.Serialize(ar);
        m_WallPnt.Serialize(ar);
        if (bStoring)
            vPutFlag8(ar, m_bHasWallPnt);
        else
            m_bHasWallPnt = bGetFlag8(ar);
    }
    else if (!bStoring)
    {
        // Older files have none of these values, so they are emptied instead of keeping what the
        // object held before. The wall point itself stays, but m_bHasWallPnt marks it as not
        // given.
        m_aNoggingStations.RemoveAll();
        m_aStrapStations.RemoveAll();
        m_aBracePnts.RemoveAll();
        m_bHasWallPnt = 0;
    }
    if (V >= 571)
    {
        if (bStoring)
            vPutFlag8(ar, m_bInterNogginStaggered);
        else
            m_bInterNogginStaggered = bGetFlag8(ar);
    }
    if (V >= 572)
    {
        if (bStoring)
        {
            vPutFlag8(ar, m_bInterNogginCentre);
            // This array is written by hand with an int32 count and then its doubles, unlike the
            // station arrays above, which use CArray's own format. The two layouts can't be
            // exchanged.
            ar << (int32_t)m_adInterNogginDist.GetSize();
            for (INT_PTR i = 0; i < m_adInterNogginDist.GetSize(); ++i)
                ar << m_adInterNogginDist[i];
        }
        else
        {
            m_bInterNogginCentre = bGetFlag8(ar);
            const int nCount = nGetInt32(ar);
            if (nCount < 0)
                AfxThrowArchiveException(CArchiveException::badIndex);
            for (int i = 0; i < nCount; ++i)
                m_adInterNogginDist.Add(dGetDouble(ar));
        }
    }

    if (!bStoring)
    {
        // Undoes the copy made before storing: entries 1 and 2 go back to m_dLoadValue[0] and [1].
        // The arrays are completed first, and the size tests keep m_dLoadValue unchanged if an
        // entry is still missing.
        vEnsureLoadArrays();
        if (m_aLoadValues.GetSize() > 1)
            m_dLoadValue[0] = m_aLoadValues[1];
        if (m_aLoadValues.GetSize() > 2)
            m_dLoadValue[1] = m_aLoadValues[2];
    }
    // Runs after both storing and loading, once all values are in place, and just for a truss that
    // has a size.
    if (bHasSize())
        pDoc->vAddInvalidObject(this);
}
