// The catalogue in the project file: every table gated by the project
// format, old projects brought up to the types that came later, and the
// active flags kept in the application settings instead of the project.
#include "trussdata/RFormats.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "dialogs/VersionTable.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "project/DesignCodeDefaults.h"
#include "project/RCommon.h"
#include "trussdata/RecordFormat.h"
#include "view3d/RColorTable.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace kvformatsio
{
// Moves the catalogue between the project file and memory for the record format the archive
// states. Writing copies each family's tables and takes out the types a reader of that format
// inserts by itself; reading fills missing tables with defaults and then inserts those types. Both
// sides share one list of insertions, so a threshold changed there affects both. vAfterLoad relies
// on the tables Serialize has filled, and completes the timber sizes and active flags.
constexpr int nTimberFamily = 5;
struct CRTypeInsertion
{
    int nFamily;
    int nVariant;
};

// The types that reading a file of format v inserts unconditionally, in the
// order they are inserted: a file written for that format must not carry
// them, or every save and read for an older program adds them once more.
std::vector<CRTypeInsertion> aUpgradeInsertions(int v)
{
    // Order matters within a family, since each variant is an index into the table as the earlier
    // insertions left it. Format 280, for example, gets {2, 1} and then {2, 2} from this table,
    // but nothing for families 0 and 5.
    static const struct
    {
        int nBelow;
        CRTypeInsertion type;
    } aSteps[] = {
        {132, {0, 4}},  {169, {5, 1}},  {169, {5, 2}},  {169, {5, 3}},  {182, {0, 5}},  {183, {5, 4}},
        {187, {5, 5}},  {191, {5, 6}},  {191, {5, 7}},  {193, {5, 8}},  {202, {5, 9}},  {217, {5, 10}},
        {230, {5, 11}}, {230, {5, 12}}, {276, {0, 6}},  {276, {5, 13}}, {276, {5, 14}}, {285, {2, 1}},
        {292, {2, 2}},
    };
    std::vector<CRTypeInsertion> a;
    for (const auto& s : aSteps)
        if (v < s.nBelow)
            a.push_back(s.type);
    if (v >= 339 && v <= 348)
        a.push_back({7, 1});
    if (v < 351)
        for (int nVariant : {15, 16, 17})
            a.push_back({5, nVariant});
    if (v < 393)
    {
        a.push_back({0, 7});
        a.push_back({0, 8});
    }
    if (v < 414)
        a.push_back({5, 18});
    if (v < 435)
        a.push_back({4, 1});
    if (v < 436)
        a.push_back({4, 2});
    return a;
}

// Takes the family's upgrade insertions out again, last first.
template <class A>
void vDropInsertedTypes(A& a, int f, const std::vector<CRTypeInsertion>& aInserted)
{
    // Going backwards keeps the remaining indexes valid. For format 390, family 0 loses variant 8
    // and then 7; removing 7 first would move 8 into its place, and index 8 would then miss it. A
    // table too short for a variant is left as it is.
    for (auto it = aInserted.rbegin(); it != aInserted.rend(); ++it)
        if (it->nFamily == f && it->nVariant < a.GetSize())
            a.RemoveAt(it->nVariant);
}

template <class A, class T>
void vFill(A& a, INT_PTR nCount, const T& value)
{
    a.RemoveAll();
    for (INT_PTR i = 0; i < nCount; ++i)
        a.Add(value);
}
} // namespace kvformatsio

void CRFormats::Serialize(CArchive& ar)
{
    using namespace kvformatsio;
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr)
        return;
    const int v = nGetRecordFormat(ar);
    if (ar.IsStoring())
    {
        // Formats below 338 hold families 0 to 6 only; the loop after the family reads gives the
        // others their default mark formats.
        const short nFamilies = v < 338 ? 7 : 13;
        ar << nFamilies;
        for (int f = 0; f < nFamilies; ++f)
            vWriteFamily(ar, f, v);
        m_adThickness.Serialize(ar);
        m_anAlternative.Serialize(ar);
        return;
    }

    const int nCode = pDoc->eDesignCode;
    short nFamilies = 0;
    ar >> nFamilies;
    // Read into a catalogue of its own, so a family this program does not
    // know still leaves the rest of the file readable. One serves them all:
    // each read replaces what the one before left, and making a catalogue
    // loads every type name and colour.
    std::unique_ptr<CRFormats> pDiscard;
    for (int h = 0; h < nFamilies; ++h)
    {
        // The record must still be consumed to keep the archive position right. For family 6 below
        // format 222 this also leaves the catalogue's own family 6 as it was.
        if (h >= nFormatFamilyCount || (h == 6 && v < 222))
        {
            if (pDiscard == nullptr)
                pDiscard = std::make_unique<CRFormats>();
            pDiscard->vReadFamily(ar, 0, v, nCode, pDoc);
        }
        else
            vReadFamily(ar, h, v, nCode, pDoc);
    }
    // Families absent from the file keep the names already in memory, so their mark formats are
    // rebuilt to the same count for the project's design code.
    for (int f = std::max<int>(nFamilies, 0); f < nFormatFamilyCount; ++f)
    {
        m_aMarkFormats[f].RemoveAll();
        for (INT_PTR i = 0; i < m_aNames[f].GetSize(); ++i)
            m_aMarkFormats[f].Add(GetDefaultMarkFormat(nCode, f, (int)i));
    }
    // Nothing is stored for timber sizes before format 169; the emptied tables are padded by
    // vAfterLoad.
    if (v < 169)
    {
        m_adThickness.RemoveAll();
        m_anAlternative.RemoveAll();
    }
    else
    {
        m_adThickness.Serialize(ar);
        m_anAlternative.Serialize(ar);
    }
    // Insertion waits until every table is read, because it works on indexes into complete
    // families.
    vUpgradeTypes(v, nCode);
    vLoadTypeNames(true);
}

void CRFormats::vWriteFamily(CArchive& ar, int f, int v) const
{
    using namespace kvformatsio;
    CStringArray aMarks, aNames, aStarts;
    CArray<bool, bool> abVisible, abTypeFlag;
    CArray<COLORREF, COLORREF> acrColor;
    aMarks.Copy(m_aMarkFormats[f]);
    aNames.Copy(m_aNames[f]);
    aStarts.Copy(m_aStartTexts[f]);
    abVisible.Copy(m_abVisible[f]);
    abTypeFlag.Copy(m_abTypeFlag[f]);
    acrColor.Copy(m_acrColor[f]);
    // Dropping types works on the copies, so saving for an older format leaves the catalogue in
    // memory complete.
    const std::vector<CRTypeInsertion> aInserted = aUpgradeInsertions(v);
    vDropInsertedTypes(aMarks, f, aInserted);
    vDropInsertedTypes(aNames, f, aInserted);
    vDropInsertedTypes(aStarts, f, aInserted);
    vDropInsertedTypes(abVisible, f, aInserted);
    vDropInsertedTypes(abTypeFlag, f, aInserted);
    vDropInsertedTypes(acrColor, f, aInserted);
    aMarks.Serialize(ar);
    aNames.Serialize(ar);
    aStarts.Serialize(ar);
    abVisible.Serialize(ar);
    if (v > 416)
    {
        abTypeFlag.Serialize(ar);
        acrColor.Serialize(ar);
    }
    // The last threshold in aUpgradeInsertions is 436, so from format 489 on nothing is dropped
    // and the member's own table can go out directly. The cast is needed because Serialize is not
    // const.
    if (v > 488)
        const_cast<CArray<double, double>&>(m_adTextSize[f]).Serialize(ar);
    if (v > 517)
        const_cast<CArray<bool, bool>&>(m_abShowLength[f]).Serialize(ar);
}

void CRFormats::vReadFamily(CArchive& ar, int f, int v, int nCode, CKapDoc* pDoc)
{
    using namespace kvformatsio;
    m_aMarkFormats[f].Serialize(ar);
    m_aNames[f].Serialize(ar);
    const INT_PTR nMarks = m_aMarkFormats[f].GetSize();
    const INT_PTR nNames = m_aNames[f].GetSize();

    CStringArray& aStarts = m_aStartTexts[f];
    // Start texts have three forms: none before format 157, integers from 157 to 170, and strings
    // from 171. A stored integer 12 becomes "12".
    if (v < 157)
        vFill(aStarts, nMarks, CString("1"));
    else if (v <= 170)
    {
        CArray<int, int> anStarts;
        anStarts.Serialize(ar);
        aStarts.RemoveAll();
        for (INT_PTR i = 0; i < anStarts.GetSize(); ++i)
        {
            CString str;
            str.Format("%d", anStarts[i]);
            aStarts.Add(str);
        }
    }
    else
        aStarts.Serialize(ar);
    // Every mark format needs a start text at the same index, so a short list is filled up with
    // "1".
    if (v >= 157)
        while (aStarts.GetSize() < nMarks)
            aStarts.Add("1");

    if (v < 169)
        vFill(m_abVisible[f], nNames, true);
    else
        m_abVisible[f].Serialize(ar);

    if (v < 417)
    {
        vFill(m_abTypeFlag[f], nNames, false);
        vFill(m_acrColor[f], nNames, crGetShadedColor(8, false, -1));
    }
    else
    {
        m_abTypeFlag[f].Serialize(ar);
        m_acrColor[f].Serialize(ar);
    }
    vPadColours(f);

    // The active flags are not in the project file. They start from what the design code offers,
    // until vAfterLoad reads the settings file.
    m_abActive[f].RemoveAll();
    for (INT_PTR i = 0; i < nNames; ++i)
        m_abActive[f].Add(bIsTypeAvailable(nCode, f, (int)i));

    if (v < 489)
    {
        vFill(m_adTextSize[f], nNames, 3.0);
        // Before sizes were kept per type, one project-wide value served them all; it replaces the
        // 3.0 only when it is positive.
        const double dOld = pDoc->pGetCommon()->dGetReal(4);
        if (dOld > 0.0)
            vFill(m_adTextSize[f], nNames, dOld);
    }
    else
        m_adTextSize[f].Serialize(ar);

    if (v < 518)
        vFill(m_abShowLength[f], nNames, false);
    else
        m_abShowLength[f].Serialize(ar);
}

// Brings a catalogue just read up to the current types. A few new types take the mark format of an
// existing one or a set active flag; these adjustments must follow the insertion, as they address
// the new index.
void CRFormats::vUpgradeTypes(int v, int c)
{
    using namespace kvformatsio;
    for (const CRTypeInsertion& t : aUpgradeInsertions(v))
    {
        vInsertType(c, t.nFamily, t.nVariant);
        if (t.nFamily == 7 && t.nVariant == 1)
        {
            vSetActive(7, 1, false);
            vSetMarkFormat(7, 1, GetMarkFormat(7, 0));
        }
        else if (t.nFamily == 0 && t.nVariant == 7)
            vSetMarkFormat(0, 7, GetMarkFormat(0, 0));
        else if (t.nFamily == 0 && t.nVariant == 8)
        {
            vSetMarkFormat(0, 8, GetMarkFormat(0, 3));
            vSetActive(0, 8, false);
        }
        else if (t.nFamily == 4 && t.nVariant == 1)
        {
            vSetMarkFormat(4, 1, "L_VB%");
            vSetActive(4, 1, true);
        }
        else if (t.nFamily == 4 && t.nVariant == 2)
            vSetActive(4, 2, true);
    }
    // From here on a type is inserted only when the family is too short to hold it. That is why
    // these types are missing from aUpgradeInsertions and are not dropped on writing.
    if (v < 381 && nGetVariantCount(9) == 1)
        vInsertType(c, 9, 1);
    if (v < 490 && nGetVariantCount(5) < 20)
        vInsertType(c, 5, 19);
    if (v < 514 && nGetVariantCount(5) < 21)
        vInsertType(c, 5, 20);
    if (v < 517 && nGetVariantCount(12) < 2)
    {
        vInsertType(c, 12, 1);
        vSetTextSize(12, 1, 5.0);
    }
    if (v < 522 && nGetVariantCount(12) < 3)
    {
        vInsertType(c, 12, 2);
        vSetTextSize(12, 2, 3.0);
    }
}

// Only appends, so sizes read from the file stay. The mode is asked for the index about to be
// added, which is the table's size before the Add.
void CRFormats::vPadTimberDefaults(CKapDoc* pDoc)
{
    while (m_adThickness.GetSize() < m_aNames[kvformatsio::nTimberFamily].GetSize())
        m_adThickness.Add(pDoc != nullptr ? dDefaultTypeValue(pDoc) : 35.0);
    while (m_anAlternative.GetSize() < m_aNames[kvformatsio::nTimberFamily].GetSize())
        m_anAlternative.Add(short(nDefaultTypeMode(pDoc, (int)m_anAlternative.GetSize())));
}

// Keeps variants 0 to nVariant, so 20 leaves at most 21 entries; shorter tables are not extended.
void CRFormats::vRemoveTimberAbove(int nVariant)
{
    const int f = kvformatsio::nTimberFamily;
    auto vCut = [nVariant](auto& a) {
        if (a.GetSize() > nVariant + 1)
            a.SetSize(nVariant + 1);
    };
    vCut(m_aNames[f]);
    vCut(m_aMarkFormats[f]);
    vCut(m_aStartTexts[f]);
    vCut(m_abVisible[f]);
    vCut(m_abActive[f]);
    vCut(m_abTypeFlag[f]);
    vCut(m_acrColor[f]);
    vCut(m_adThickness);
    vCut(m_anAlternative);
}

void CRFormats::vAfterLoad(CArchive& ar)
{
    if (ar.IsStoring())
        return;
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr)
        return;
    const int v = nGetRecordFormat(ar);
    // Padding comes first because the assignments below address fixed slots up to 20.
    vPadTimberDefaults(pDoc);
    CArray<double, double>& t = m_adThickness;
    // This must precede the step for formats below 351, which copies slot 7 on. In a format 180
    // file slot 7 takes the thickness of slot 1, and slot 15 then receives that same value.
    if (v < 191)
    {
        t.SetAt(6, t.GetAt(0));
        t.SetAt(7, t.GetAt(1));
    }
    if (v < 218)
        t.SetAt(10, pDoc->pGetCommon()->dGetReal(28));
    if (v < 222)
        vRemoveTimberAbove(20);
    if (v < 351)
    {
        t.SetAt(15, t.GetAt(7));
        t.SetAt(16, 72.0);
    }
    if (v < 414)
        t.SetAt(18, 47.0);
    if (v < 490)
        t.SetAt(19, 72.0);
    if (v < 514)
        t.SetAt(20, 47.0);
    vReadActiveFlags(CKapApp::strGetIniPath(TRUE));
}
