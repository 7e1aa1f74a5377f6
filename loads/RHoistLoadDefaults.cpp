/*
 * Stores and reads the project's load line defaults, and creates them for the document on first
 * request. The format version decides which fields are in the archive, so storing and loading must
 * test the same versions in the same order, or the data that follows is read from the wrong place.
 */
#include "loads/RHoistLoadDefaults.h"

#include <cstdint>

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"

namespace
{
constexpr int nFormatThirdValueHl = 344;
constexpr int nFormatTwoRecordsHl = 330;
constexpr int nFormatTextHeightHl = 335;
constexpr int nFormatTypeHl = 366;
constexpr int nFormatSpacingHl = 383;
constexpr int nFormatShareFactorHl = 325;
}

void CRMovingLoad::Serialize(CArchive& ar, int nFormatVersion)
{
    if (ar.IsStoring())
    {
        ar << m_dDead << m_dLive;
        if (nFormatVersion >= nFormatThirdValueHl)
            ar << m_dThird;
        return;
    }
    ar >> m_dDead >> m_dLive;
    if (nFormatVersion >= nFormatThirdValueHl)
        ar >> m_dThird;
}

// The constructor relies on this to give the plain number fields a value, as they have no
// initialisers of their own; a new field needs its line here.
void CRHoistLoadDefaults::vSetDefaults()
{
    m_nLineType = 1;
    m_nThickness = 2;
    m_strMark = "H%";
    m_Load = CRMovingLoad();
    m_nMarkHorz = 1;
    m_nMarkVert = 0;
    m_nReserved = 0;
    m_nType = 0;
    m_dTextHeight = 2.0;
    m_strFont = "Arial";
    m_dShareFactor = 1.0;
    m_dParallelSpacing = 600.0;
    m_Color.vSet(255);
    m_Color.vSetUse(true);
}

void CRHoistLoadDefaults::Serialize(CArchive& ar, int nFormatVersion)
{
    m_Load.Serialize(ar, nFormatVersion);
    // Formats before 330 hold two more doubles here. They are written as zeros and dropped on
    // reading, so that the line type starts at the right byte.
    if (nFormatVersion < nFormatTwoRecordsHl && !ar.IsStoring())
    {
        double dDiscard = 0.0;
        ar >> dDiscard >> dDiscard;
    }
    else if (nFormatVersion < nFormatTwoRecordsHl)
        ar << 0.0 << 0.0;
    // Line type and thickness are 32 bits on disk as in memory.
    if (ar.IsStoring())
        ar << m_nLineType << m_nThickness;
    else
        ar >> m_nLineType >> m_nThickness;
    // The stored order does not follow the version numbers: format 340 holds font, text height and
    // share factor, but neither type nor spacing.
    if (ar.IsStoring())
    {
        if (nFormatVersion >= nFormatTwoRecordsHl)
            ar << m_strFont << m_nReserved;
        if (nFormatVersion >= nFormatTextHeightHl)
            ar << m_dTextHeight;
        if (nFormatVersion >= nFormatTypeHl)
            ar << m_nType;
        if (nFormatVersion >= nFormatSpacingHl)
            ar << m_dParallelSpacing;
        if (nFormatVersion >= nFormatShareFactorHl)
            ar << (int32_t)0 << m_dShareFactor;
        if (nFormatVersion >= nFormatTypeHl)
            m_Color.Serialize(ar);
        return;
    }
    if (nFormatVersion >= nFormatTwoRecordsHl)
        ar >> m_strFont >> m_nReserved;
    if (nFormatVersion >= nFormatTextHeightHl)
        ar >> m_dTextHeight;
    if (nFormatVersion >= nFormatTypeHl)
        ar >> m_nType;
    if (nFormatVersion >= nFormatSpacingHl)
        ar >> m_dParallelSpacing;
    if (nFormatVersion >= nFormatShareFactorHl)
    {
        int32_t nIgnored = 0;
        ar >> nIgnored >> m_dShareFactor;
    }
    // The fields of an older file are still read above, which leaves the archive at the next
    // record, before the built-in values replace them.
    if (nFormatVersion >= nFormatTypeHl)
        m_Color.Serialize(ar);
    else
        vSetDefaults();
}

void CRRovingLoadDefaults::Serialize(CArchive& ar, int nFormatVersion)
{
    m_Load.Serialize(ar, nFormatVersion);
    if (ar.IsStoring())
        ar << m_strMark << m_dMaxSpacing;
    else
        ar >> m_strMark >> m_dMaxSpacing;
}

// The document keeps ownership, so callers must not delete the result.
CRHoistLoadDefaults* CKapDoc::pGetHoistLoadData()
{
    if (!m_pHoistLoadDefaults)
        m_pHoistLoadDefaults.reset(new CRHoistLoadDefaults);
    return m_pHoistLoadDefaults.get();
}

CRRovingLoadDefaults* CKapDoc::pGetRovingLoadData()
{
    if (!m_pRovingLoadDefaults)
        m_pRovingLoadDefaults.reset(new CRRovingLoadDefaults);
    return m_pRovingLoadDefaults.get();
}

// The class must be complete where delete stands, so that its destructor runs and frees the
// strings.
void CKapDoc::CRDrawDefaultsDeleter::operator()(CRHoistLoadDefaults* p) const
{
    delete p;
}

void CKapDoc::CRDrawDefaultsDeleter::operator()(CRRovingLoadDefaults* p) const
{
    delete p;
}
