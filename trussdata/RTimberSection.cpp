// The bracing and timber-size records in section "Timb" of a member's
// design file, the web line, and the joist-product lines of the project's
// common file.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "designlink/MasterTrusses.h"
#include "platform/afx/AfxColl.h"
#include "runtime/Profile.h"
#include "trussdata/RBracing.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RDimensions.h"
#include "trussdata/TrussType.h"
#include "loads/RTrussAuxData.h"

#include <cstdlib>

namespace kvtimber
{
// Ids of the text table, not keys themselves: strDesignText turns each into the section or key
// name used in the file. The texts of nKeyBracLine and nKeyDimLine are combined with a row number
// by strNumberedDesignKey.
constexpr UINT nSectionTimb = 62678;
constexpr UINT nKeyBracNo = 62727;
constexpr UINT nKeyBracLine = 62728;
// The first of five consecutive ids: own bracing row i is written under nKeyBracOwn + i, so 62172
// to 62176 belong together.
constexpr UINT nKeyBracOwn = 62172;
constexpr UINT nKeyGradeActive = 64250;
constexpr UINT nKeyLockActive = 64311;
constexpr UINT nKeyMaxDimActive = 64312;
constexpr UINT nKeyDimChar = 62730;
constexpr UINT nKeyDimNo = 62734;
constexpr UINT nKeyDimLine = 62735;

// The pointer must not be null, as its first character is read. The result is the argument itself
// or a literal, so it lives as long as the argument does.
const char* pszGradeOrBlank(const char* pszGrade) { return *pszGrade == '\0' ? " " : pszGrade; }

// "%d,%s,%d,%d" of a timber size: its depth, its grade (a blank for none),
// lock code and largest depth. A design file writes some forty of these
// lines.
CDesignText SizeLine(int nDepth, const char* pszGrade, int nLockCode, int nMaxDepth)
{
    return CDesignText("%d,%s,%d,%d", nDepth, pszGradeOrBlank(pszGrade), nLockCode, nMaxDepth);
}

} // namespace kvtimber

// Family 4 has a web size in every variant. Family 0 has one for variants 2, 3, 5, 6 and 8, and
// for 0 and 1 only without a dormer. Other families get false here, though nGetWebDimId answers 7
// and 9 before asking.
bool bHasWebDim(int nFamily, int nVariant, bool bDormer)
{
    if (nFamily == 4)
        return true;
    if (nFamily != 0)
        return false;
    if (nVariant > 8 || nVariant == 4 || nVariant == 7)
        return false;
    if (nVariant == 0 || nVariant == 1)
        return !bDormer;
    return true;
}

// The result is a position in the list of size records, which GetWebLine uses as an index, or -1
// when the truss has no web size.
int nGetWebDimId(const CRTruss& truss)
{
    const int f = truss.m_Type.m_nFamily, v = truss.m_Type.m_nVariant;
    if (f == 9)
        return 34;
    if (f == 7)
        return 29;
    // This must come before bHasWebDim, which refuses variant 4 and would turn the answer into -1.
    if (f == 0 && v == 4)
        return 11;
    return bHasWebDim(f, v, truss.bHasDormer()) ? 30 : -1;
}

namespace kvtimber
{
// The size's key, from the table's key format. Every truss's timber section
// asks the keys of some forty sizes: each is made once from the table's
// text of the day, and asked where it is kept.
const CString& rDimKey(int nId, const CString& strFormat)
{
    static const CString strNone, strWP2T("Dim_WP2T"), strWP2B("Dim_WP2B"), strTVEV("Dim_TVEV"),
        strTVCH("Dim_TVCH");
    switch (nId) {
    // The positions nGetWebDimId can return all map to id 11 in nGetDimKeyId. Its empty key makes
    // the writer skip them, because the web size already goes out as "Dim_Web".
    case 11: return strNone;
    case 39: return strWP2T;
    case 40: return strWP2B;
    case 41: return strTVEV;
    case 42: return strTVCH;
    default: break;
    }
    constexpr int nKept = 64;
    struct SKeys
    {
        CString strFormat;
        CString aKeys[nKept];
        bool abMade[nKept] = {};
        CString strOther;
    };
    // Each thread keeps its own keys, so no lock is needed. A returned reference holds its text
    // only until this thread asks with another format, or, for an id outside 0 to 63, until the
    // next such id.
    thread_local SKeys t_keys;
    const bool bKept = nId >= 0 && nId < nKept;
    // Keys made from another format are stale, so the whole table is dropped before the new format
    // is noted; resetting afterwards would erase the format again.
    if (bKept && t_keys.strFormat != strFormat) {
        t_keys = SKeys();
        t_keys.strFormat = strFormat;
    }
    if (bKept && t_keys.abMade[nId])
        return t_keys.aKeys[nId];
    CString& strKey = bKept ? t_keys.aKeys[nId] : t_keys.strOther;
    // Id 0 puts 'A' into the table's format and id 3 puts 'D'. From 31 on the fixed pattern counts
    // afresh: 31 gives "Dim_AA" and 36 gives "Dim_AF". Ids 39 to 42 have returned above.
    if (nId >= 0 && nId <= 30)
        strKey.Format(strFormat, 'A' + nId);
    else
        strKey.Format("Dim_A%c", 'A' + (nId - 31));
    if (bKept)
        t_keys.abMade[nId] = true;
    return strKey;
}
} // namespace kvtimber

// The format text is fetched on each call, which is how rDimKey notices that the table's text has
// changed.
const CString& strGetDimKey(int nId) { return kvtimber::rDimKey(nId, strDesignText(kvtimber::nKeyDimChar)); }

// Turns a record's position in the list into the id of its key, or -1 when this truss writes no
// key for that position. The order of the records therefore matters as much as their content.
int nGetDimKeyId(int nPos, const CRTruss& truss)
{
    const int f = truss.m_Type.m_nFamily, v = truss.m_Type.m_nVariant;
    // These positions are settled before the family 4 rules below, so position 30 gives 11 even
    // for a family 4 truss whose variant rejects nearly every other position.
    switch (nPos) {
    case 23: return f == 5 && v == 13 ? 5 : -1;
    case 24: return f == 5 && v == 14 ? 6 : -1;
    case 26: return f == 8 ? 1 : -1;
    case 27: return f == 7 ? 10 : -1;
    case 28: return f == 7 ? 20 : -1;
    case 29: return f == 7 ? 11 : -1;
    case 30: return 11;
    case 33: return f == 9 ? 10 : -1;
    case 34: return f == 9 ? 11 : -1;
    default: break;
    }
    if (f != 4)
        return nPos;
    // Variants 2 and 1 of family 4 each keep just two further positions. For variant 2, position
    // 43 becomes id 1 and 44 becomes id 3, while position 5 gives -1; in the remaining variants
    // position 5 stays 5.
    if (v == 2)
        return nPos == 43 ? 1 : nPos == 44 ? 3 : -1;
    if (v == 1)
        return nPos == 45 ? 1 : nPos == 46 ? 3 : -1;
    return nPos == 36 ? 1 : nPos == 37 ? 3 : nPos;
}

// Only six variants of family 5 ask the master truss lookup; every other truss gets its own depth
// back unchanged. The const_cast is there because the lookup takes a non-const pointer.
int nGetEffectiveDepth(int nDepth, int nPos, const CRTruss& truss, CKapDoc* pDoc)
{
    if (truss.m_Type.m_nFamily != 5)
        return nDepth;
    static const int anVariant[] = {0, 1, 2, 3, 13, 14};
    for (int nVariant : anVariant)
        if (truss.m_Type.m_nVariant == nVariant)
            return nGetMasterDimValue(nDepth, short(nPos), const_cast<CRTruss*>(&truss), pDoc);
    return nDepth;
}

// Reading fills the list from numbered rows. Writing has two forms: numbered rows with a count for
// shared values, and up to five fixed keys for a member with its own values.
void CRBracing::vExchangeDesignFile(bool bWrite, LPCTSTR pszFile)
{
    using namespace kvtimber;
    const CString& strSection = strDesignText(nSectionTimb);
    if (!bWrite) {
        // Clearing comes first so that a second read does not add to the first. With own values
        // the list then stays empty, since their keys are not read here.
        vRemoveAll();
        if (m_bOwnValues)
            return;
        const int nCount = iGetProfileInt(strSection, strDesignText(nKeyBracNo), 0, pszFile);
        CStringArray aItems;
        for (long long i : aNumberedDesignKeys(strSection, nKeyBracLine, pszFile, nCount)) {
            const int nItems = nSplitDesignItems(
                strReadDesignKey(strSection, strNumberedDesignKey(nKeyBracLine, int(i)), "", 79, pszFile), aItems);
            // A row needs five items, and shorter ones are dropped. The sixth, the covering,
            // counts only when there are exactly six: "3,1,0,2,600,1" gives covering 1,
            // "3,4,0,2,600" gives 0.
            if (nItems < 5)
                continue;
            vAddItem(std::atoi(aItems[0]), std::atoi(aItems[1]), std::atoi(aItems[2]), std::atoi(aItems[3]),
                     std::atof(aItems[4]), nItems == 6 ? std::atoi(aItems[5]) : 0);
        }
        return;
    }
    // Inactive bracing writes no rows and no count. The activity key that tells a reader so is
    // written by vExchangeTimberActivity before this call.
    if (!m_bActive)
        return;
    if (!m_bOwnValues) {
        CProfileKeyWrites writes;
        writes.vAdd(strDesignText(nKeyBracNo), CDesignText("%d", nGetCount()));
        for (int i = 0; i < nGetCount(); ++i) {
            const CRBracData* p = pItemAt(i);
            // Row keys count from 1, the list from 0.
            const CString strKey = strNumberedDesignKey(nKeyBracLine, i + 1);
            // Only numbers 1 and 2 carry a covering into the file; any other row has five items
            // and reads back with covering 0. The value loses its fraction, so 599.9 is written as
            // 599.
            if (p->m_nNumber == 1 || p->m_nNumber == 2)
                writes.vAdd(strKey, CDesignText("%d,%d,%d,%d,%d,%d", p->m_nId, p->m_nNumber, p->m_nMode, p->m_nCode,
                                                int(p->m_dValue), p->m_nCovering));
            else
                writes.vAdd(strKey, CDesignText("%d,%d,%d,%d,%d", p->m_nId, p->m_nNumber, p->m_nMode, p->m_nCode,
                                                int(p->m_dValue)));
        }
        writes.bWrite(strSection, pszFile);
        return;
    }
    CProfileKeyWrites writes;
    // Own values are told apart by position alone: neither id nor number is written, the first row
    // alone has a covering, and records past the fifth are left out.
    for (int i = 0; i < nGetCount() && i < 5; ++i) {
        const CRBracData* p = pItemAt(i);
        const CString& strKey = strDesignText(nKeyBracOwn + UINT(i));
        if (i == 0)
            writes.vAdd(strKey, CDesignText("%d,%d,%d", p->m_nCode, int(p->m_dValue), p->m_nCovering));
        else
            writes.vAdd(strKey, CDesignText("%d,%d", p->m_nCode, int(p->m_dValue)));
    }
    writes.bWrite(strSection, pszFile);
}

CString CRDimensions::GetWebLine(const CRTruss& truss, CKapDoc* pDoc) const
{
    const CRDimensions* pRecord = this;
    // Without own values the project's sizes are used, and the switches and the range check below
    // follow that record too, not this one. Without a document there is nothing to take them from,
    // so the line is empty.
    if (!m_bOwnValues) {
        if (pDoc == nullptr)
            return CString();
        pRecord = pDoc->pGetDimensions();
    }
    const int nPos = nGetWebDimId(truss);
    if (nPos < 0 || nPos >= pRecord->nGetCount())
        return CString();
    const CRDimData* p = pRecord->pItemAt(nPos);
    // Each switch that is off blanks its own item. Depth 45 and grade C24 with the lock and
    // largest depth off give "45,C24,-1,-1"; with the record inactive as well, "-1,C24,-1,-1".
    return kvtimber::SizeLine(pRecord->m_bActive ? p->m_nDepth : -1,
                              pRecord->m_bGradeActive ? (LPCTSTR)p->m_strGrade : "",
                              pRecord->m_bLockActive ? p->m_nLockCode : -1,
                              pRecord->m_bMaxDimActive ? p->m_nMaxDepth : -1)
        .strGet();
}

void CRDimensions::vExchangeDesignFile(bool bWrite, LPCTSTR pszFile, const CRTruss& truss, CKapDoc* pDoc)
{
    using namespace kvtimber;
    const CString& strSection = strDesignText(nSectionTimb);
    if (!bWrite) {
        vRemoveAll();
        if (m_bOwnValues)
            return;
        const int nCount = iGetProfileInt(strSection, strDesignText(nKeyDimNo), 0, pszFile);
        CStringArray aItems;
        for (long long i : aNumberedDesignKeys(strSection, nKeyDimLine, pszFile, nCount)) {
            // The whole line is kept beside its items because the comma test below needs its last
            // character, which the split no longer shows.
            const CString strLine =
                strReadDesignKey(strSection, strNumberedDesignKey(nKeyDimLine, int(i)), "", 79, pszFile);
            const int nItems = nSplitDesignItems(strLine, aItems);
            const bool bTrailingComma = !strLine.IsEmpty() && strLine[strLine.GetLength() - 1] == ',';
            // Seven items end with the extra text and six leave it empty. The four-item forms get
            // lock code -1 and largest depth 0. A row with any other number of items adds no
            // record.
            if (nItems == 7 || nItems == 6)
                vAddEntry(std::atoi(aItems[0]), std::atoi(aItems[1]), std::atoi(aItems[2]), aItems[3],
                          std::atoi(aItems[4]), std::atoi(aItems[5]), nItems == 7 ? aItems[6] : CString());
            else if (nItems == 4 && !bTrailingComma)
                vAddEntry(std::atoi(aItems[0]), std::atoi(aItems[1]), std::atoi(aItems[2]), aItems[3], -1, 0,
                          CString());
            // "id,group,depth," splits into four items, the last one empty.
            else if (nItems == 4 && bTrailingComma)
                vAddEntry(std::atoi(aItems[0]), std::atoi(aItems[1]), std::atoi(aItems[2]), CString(), -1, 0,
                          CString());
        }
        return;
    }
    // The section's keys made from the records alone go into the file in
    // one write.
    CProfileKeyWrites writes;
    // The three switches and the web line are written for shared and own values alike, before the
    // two cases part.
    writes.vAdd(strDesignText(nKeyGradeActive), m_bGradeActive ? "1" : "0");
    writes.vAdd(strDesignText(nKeyLockActive), m_bLockActive ? "1" : "0");
    writes.vAdd(strDesignText(nKeyMaxDimActive), m_bMaxDimActive ? "1" : "0");
    writes.vAdd("Dim_Web", GetWebLine(truss, pDoc));
    if (!m_bOwnValues) {
        writes.vAdd(strDesignText(nKeyDimNo), CDesignText("%d", nGetCount()));
        for (int i = 0; i < nGetCount(); ++i) {
            const CRDimData* p = pItemAt(i);
            const char* pszGrade = pszGradeOrBlank(p->m_strGrade);
            const CString strKey = strNumberedDesignKey(nKeyDimLine, i + 1);
            // The extra text is added only when there is some, so a row written with six items
            // reads back with an empty one.
            if (p->m_strExtra.IsEmpty())
                writes.vAdd(strKey, CDesignText("%d,%d,%d,%s,%d,%d", p->m_nId, p->m_nGroup, p->m_nDepth, pszGrade,
                                                p->m_nLockCode, p->m_nMaxDepth));
            else
                writes.vAdd(strKey, CDesignText("%d,%d,%d,%s,%d,%d,%s", p->m_nId, p->m_nGroup, p->m_nDepth, pszGrade,
                                                p->m_nLockCode, p->m_nMaxDepth, (LPCTSTR)p->m_strExtra));
        }
        writes.bWrite(strSection, pszFile);
        return;
    }
    // A member of family 5 may follow its master truss's sizes, looked for
    // between the writes: its own values go key by key. Every other truss's
    // come from its records alone and join the section's one write.
    const bool bGathered = truss.m_Type.m_nFamily != 5;
    // The switches and the web line gathered so far must go out here, since the final write below
    // is left out for family 5.
    if (!bGathered)
        writes.bWrite(strSection, pszFile);
    const bool bWallPanel = truss.m_Type.m_nFamily == 9;
    for (int nPos = 0; nPos < nGetCount(); ++nPos) {
        const CRDimData* p = pItemAt(nPos);
        // Records 39 and 40 are second plates: they are written only for family 9 with at least
        // two plates on that side. A wall plate count of 1 skips record 39.
        if (p->m_nId == 39 && !(bWallPanel && truss.m_nWallPlateCount >= 2))
            continue;
        if (p->m_nId == 40 && !(bWallPanel && truss.m_nBottomPlateCount >= 2))
            continue;
        // The key comes from the record's position, not from its m_nId, which only the two plate
        // tests above look at.
        const int nKeyId = nGetDimKeyId(nPos, truss);
        if (nKeyId < 0)
            continue;
        const CString& strKey = strGetDimKey(nKeyId);
        if (strKey.IsEmpty())
            continue;
        // The grade follows its switch, but the lock code and largest depth go out as stored,
        // unlike in GetWebLine. The depth may come from the master truss.
        const auto line = SizeLine(nGetEffectiveDepth(p->m_nDepth, nPos, truss, pDoc),
                                   m_bGradeActive ? (LPCTSTR)p->m_strGrade : "", p->m_nLockCode, p->m_nMaxDepth);
        if (bGathered)
            writes.vAdd(strKey, line);
        else
            bWriteProfileString(strSection, strKey, line, pszFile);
    }
    if (bGathered)
        writes.bWrite(strSection, pszFile);
}

// Picks the records by id, wherever they stand in the list, and adds them to the caller's
// collection; nothing reaches a file until the caller writes it. The position is needed only for
// the depth lookup.
void CRDimensions::vWriteJoistSection(CProfileSectionWrites& writes, const CRTruss& truss, CKapDoc* pDoc) const
{
    for (int nPos = 0; nPos < nGetCount(); ++nPos) {
        const CRDimData* p = pItemAt(nPos);
        if (p->m_nId != 41 && p->m_nId != 42)
            continue;
        writes.vAdd("Tralvek", p->m_nId == 41 ? "Dim_TVEV" : "Dim_TVCH",
                    kvtimber::SizeLine(nGetEffectiveDepth(p->m_nDepth, nPos, truss, pDoc),
                                       m_bGradeActive ? (LPCTSTR)p->m_strGrade : "", p->m_nLockCode, p->m_nMaxDepth));
    }
}

// The title texts, the wedge grade and the activity keys of section "Timb",
// and the rim joist's own section.

namespace kvtimberactivity
{
constexpr UINT nSectionText = 62675;
constexpr UINT nKeyActive = 62679;
// The first of seven consecutive ids, 62680 to 62686, one for each row of m_strJobText.
constexpr UINT nKeyFirstRow = 62680;
constexpr UINT nKeyBracActive = 62722;
constexpr UINT nKeyDimActive = 62729;

const char* pszFlag(bool b) { return b ? "1" : "0"; }
} // namespace kvtimberactivity

// Any direction other than 0 writes. Both branches must use the same ids and row count, or texts
// would come back in other rows.
void CRTruss::vExchangeTextSection(int nDirection, LPCTSTR pszFile)
{
    using namespace kvtimberactivity;
    const CString& strSection = strDesignText(nSectionText);
    const CString& strActive = strDesignText(nKeyActive);
    if (nDirection != 0)
    {
        CProfileKeyWrites writes;
        writes.vAdd(strActive, pszFlag(m_nSetting11 != 0));
        for (int i = 0; i < 7; ++i)
            writes.vAdd(strDesignText(nKeyFirstRow + UINT(i)), m_strJobText[i]);
        writes.vAdd("ProdDate", m_strSetting22);
        writes.bWrite(strSection, pszFile);
        return;
    }
    // A file without this key counts as active, because the default is 1.
    m_nSetting11 = iGetProfileInt(strSection, strActive, 1, pszFile);
    for (int i = 0; i < 7; ++i)
        // The buffer holds 79 characters and the terminator.
        vReadDesignKey(strSection, strDesignText(nKeyFirstRow + UINT(i)), "", 80, pszFile, m_strJobText[i]);
    m_strSetting22 = strGetProfileString(strSection, "ProdDate", "", pszFile);
}

// Handles the activity keys around the two record exchanges. The bracing switch is settled before
// the bracing records, whose writer looks at it.
void CRTruss::vExchangeTimberActivity(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile, UINT nOptions)
{
    using namespace kvtimberactivity;
    const bool bWrite = nDirection != 0;
    const CString& strTimb = strDesignText(kvtimber::nSectionTimb);
    if (bWrite)
    {
        bWriteDesignFormat("General", "WedgeGrade", pszFile, "%i", int(m_nSetting291));
        bWriteProfileString(strTimb, strDesignText(nKeyBracActive), pszFlag(m_Bracing.m_bActive != 0), pszFile);
    }
    else
    {
        // A missing grade reads as -1.
        m_nSetting291 = (short)iGetProfileInt("General", "WedgeGrade", -1, pszFile);
        m_Bracing.m_bActive = iGetProfileInt(strTimb, strDesignText(nKeyBracActive), 1, pszFile) != 0 ? 1 : 0;
    }
    m_Bracing.vExchangeDesignFile(bWrite, pszFile);
    if (bWrite)
    {
        // A local copy: the project settings below narrow what the file says, while the member's
        // own switch stays as it is.
        int nActive = m_Dimensions.m_bActive;
        bool bTop = false, bBottom = false;
        const CRTrussType type(*this);
        // The project settings count only when option bit 2 is set, for family 0 and with a
        // document. Otherwise the member's switch goes out unchanged and both chord flags are 0.
        if ((nOptions & 2) != 0 && m_Type.m_nFamily == 0 && pDoc != nullptr)
        {
            if (type.bIsHipOrHipCorner())
            {
                // For a hip, the member's switch and setting 60 must both be on: 1 and 1 give 1, 1
                // and 0 give 0. Only the bottom flag can be set here.
                nActive &= pDoc->nGetCommonInt(60);
                bBottom = nActive != 0;
            }
            else if (type == CRTrussType(0, 2) || type == CRTrussType(0, 3) || type == CRTrussType(0, 8))
            {
                // Either setting keeps the sizes active, and each decides one flag. With 61 on and
                // 182 off, an active member writes 1 for the sizes, 0 for "DimActiveTC" and 1 for
                // "DimActiveBC".
                const bool b61 = pDoc->nGetCommonInt(61) != 0, b182 = pDoc->nGetCommonInt(182) != 0;
                if (!b61 && !b182)
                    nActive = 0;
                if (nActive != 0)
                {
                    bTop = b182;
                    bBottom = b61;
                }
            }
        }
        CProfileKeyWrites writes;
        writes.vAdd(strDesignText(nKeyDimActive), pszFlag(nActive != 0));
        writes.vAdd("DimActiveTC", pszFlag(bTop));
        writes.vAdd("DimActiveBC", pszFlag(bBottom));
        writes.bWrite(strTimb, pszFile);
    }
    m_Dimensions.vExchangeDesignFile(bWrite, pszFile, *this, pDoc);
}

void CRTruss::vWriteRimJoistData(int nDirection, LPCTSTR pszFile)
{
    // Only writing does anything, and only for family 11; the rim joist data is not even asked for
    // otherwise.
    if (nDirection != 0 && m_Type.m_nFamily == 11)
        pGetRimJoistData()->vWriteDesignFile(pszFile);
}
