// The load and bracing records in the project file: their bytes at the
// current format and at the older formats that lack some of their values,
// and what reading an older file fills in.
#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "project/RCommon.h"
#include "trussdata/RBracing.h"
#include "trussdata/RDeadLoad.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RLiveLoad.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// In the format of the document, which a run of many stores makes once.
template <class T> Bytes Store(T& record, CKapDoc& doc)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        record.Serialize(ar);
    }
    Bytes bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

template <class T> Bytes Store(T& record, short nFormat)
{
    CKapDoc doc;
    doc.m_nFormatVersion = nFormat;
    return Store(record, doc);
}

template <class T> void Load(T& record, Bytes bytes, short nFormat, bool bProjectSearch = false)
{
    CKapDoc doc;
    doc.m_nFormatVersion = nFormat;
    doc.m_bQuiet = bProjectSearch ? 1 : 0;
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    record.Serialize(ar);
}

// The little-endian form the archive gives each value.
struct Writer
{
    Bytes bytes;
    Writer& i16(short n) { return raw(&n, 2); }
    Writer& i32(int n) { return raw(&n, 4); }
    Writer& u8(BYTE b) { return raw(&b, 1); }
    Writer& f64(double d) { return raw(&d, 8); }
    Writer& raw(const void* p, size_t n)
    {
        const BYTE* pb = static_cast<const BYTE*>(p);
        bytes.insert(bytes.end(), pb, pb + n);
        return *this;
    }
};

const double dSingleFactor = 1.2000000476837158;

TEST(RecordStorage, DeadLoadBytesByFormat)
{
    CRDeadLoad loads;
    loads.vRemoveAll();
    loads.vAddItem(0, 0, 750.0, 1.35);
    loads.vAddItem(2, 4, 650.0, 1.1);
    loads.m_bActive = 0;
    Writer current;
    current.i16(2).i16(0).i16(0).f64(750.0).f64(1.35).i16(2).i16(4).f64(650.0).f64(1.1).u8(0);
    EXPECT_EQ(Store(loads, 589), current.bytes);
    Writer old;
    old.i16(2).i16(0).i16(0).f64(750.0).i16(2).i16(4).f64(650.0).u8(0);
    EXPECT_EQ(Store(loads, 293), old.bytes);
    EXPECT_TRUE(Store(loads, 116).empty());

    CRDeadLoad back;
    Load(back, current.bytes, 589);
    // Two entries with a roof load: the louvred hip tile load is added.
    ASSERT_EQ(back.nGetCount(), 3);
    EXPECT_EQ(back.dGetFactor(0), 1.35);
    EXPECT_EQ(back.dGetLoad(2), 650.0);
    EXPECT_EQ(back.nGetItemKind(1), 4);
    EXPECT_EQ(back.m_bActive, 0);
    // Before factors were stored every load took the design program's default.
    Load(back, old.bytes, 293);
    EXPECT_EQ(back.dGetFactor(2), dSingleFactor);
    EXPECT_EQ(back.dGetLoad(3), 900.0);
}

// The file keeps a value's bytes: a setter stores the value given to the
// bit, a zero's sign too, whatever the entry held.
TEST(RecordStorage, DeadLoadSettersStoreTheValueGivenToTheBit)
{
    for (const double dFrom : {0.0, -0.0})
    {
        const double dTo = -dFrom;
        CRDeadLoad loads;
        loads.vRemoveAll();
        loads.vAddItem(1, 0, dFrom, dFrom);
        CRDeadLoad copy(loads);
        loads.vSetLoad(1, dTo);
        loads.vSetFactor(1, dTo);
        Writer given, kept;
        given.i16(1).i16(1).i16(0).f64(dTo).f64(dTo).u8(BYTE(loads.m_bActive));
        kept.i16(1).i16(1).i16(0).f64(dFrom).f64(dFrom).u8(BYTE(copy.m_bActive));
        EXPECT_EQ(Store(loads, 589), given.bytes) << dFrom;
        EXPECT_EQ(Store(copy, 589), kept.bytes) << dFrom;
    }
}

TEST(RecordStorage, OldDeadLoadsGainTheLouvredHipTileLoad)
{
    struct Case
    {
        const char* pszName;
        short anLoadNos[3];
        bool bGains;
    } cases[] = {
        {"with a roof load", {0, 1, 2}, true},
        {"without a roof load", {1, 2, 3}, false},
    };
    for (const Case& c : cases) {
        Writer w;
        w.i16(3);
        for (short n : c.anLoadNos)
            w.i16(n).i16(0).f64(100.0);
        w.u8(1);
        CRDeadLoad loads;
        Load(loads, w.bytes, 200);
        EXPECT_EQ(loads.nGetCount(), c.bGains ? 4 : 3) << c.pszName;
        if (c.bGains) {
            EXPECT_EQ(loads.nGetItemNo(3), 3);
            EXPECT_EQ(loads.nGetItemKind(3), 4);
            EXPECT_EQ(loads.dGetLoad(3), 900.0);
            EXPECT_EQ(loads.dGetFactor(3), dSingleFactor);
        }
    }
    // Before the active flag was stored the record keeps its own.
    Writer w120;
    w120.i16(1).i16(1).i16(0).f64(300.0);
    CRDeadLoad loads;
    loads.m_bActive = 0;
    Load(loads, w120.bytes, 120);
    EXPECT_EQ(loads.nGetCount(), 1);
    EXPECT_EQ(loads.m_bActive, 0);
}

TEST(RecordStorage, LiveLoadsOfGroupThreeOnlyFromTheirFormat)
{
    CRLiveLoad loads;
    loads.vSetLoad(1, 1500.0);
    loads.vSetActive(1, true);
    loads.vSetLoad(5, 800.0);
    loads.vSetFactor(6, 1.5);
    loads.m_bFormerActive = 1;

    Writer current;
    current.i16(6);
    for (int nCase = 1; nCase <= 6; ++nCase)
        current.i16(short((nCase + 1) / 2))
            .i16(short(2 - nCase % 2))
            .f64(loads.dGetLoad(nCase))
            .f64(loads.dGetFactor(nCase))
            .u8(loads.bIsActive(nCase) ? 1 : 0);
    EXPECT_EQ(Store(loads, 589), current.bytes);
    CRLiveLoad back;
    Load(back, current.bytes, 589);
    EXPECT_EQ(Store(back, 589), current.bytes);

    Writer old;
    old.i16(4);
    for (int nCase = 1; nCase <= 4; ++nCase)
        old.i16(short((nCase + 1) / 2)).i16(short(2 - nCase % 2)).f64(loads.dGetLoad(nCase)).f64(loads.dGetFactor(nCase));
    old.u8(1);
    EXPECT_EQ(Store(loads, 444), old.bytes);

    // Reading it back: the record-wide flag reaches every entry and the
    // loads of group 3 come back empty.
    Load(back, old.bytes, 444);
    ASSERT_EQ(back.nGetCount(), 6);
    EXPECT_EQ(back.dGetLoad(1), 1500.0);
    for (int nCase = 1; nCase <= 4; ++nCase)
        EXPECT_TRUE(back.bIsActive(nCase)) << nCase;
    for (int nCase : {5, 6}) {
        EXPECT_EQ(back.dGetLoad(nCase), 0.0);
        EXPECT_EQ(back.dGetFactor(nCase), 1.0);
        EXPECT_FALSE(back.bIsActive(nCase));
        EXPECT_EQ(back.nGetCaseAt(nCase - 1), nCase);
    }
    EXPECT_TRUE(Store(loads, 100).empty());
}

TEST(RecordStorage, BracingBytesByFormat)
{
    CRBracing bracing;
    bracing.vSetItemExtra(0, 2);
    Writer current;
    current.i16(5)
        .i16(0).i16(1).i16(1).i16(2).f64(400.0).i32(2)
        .i16(1).i16(2).i16(1).i16(0).f64(0.0).i32(0)
        .i16(2).i16(3).i16(2).i16(1).f64(0.0).i32(0)
        .i16(3).i16(4).i16(1).i16(3).f64(0.0).i32(0)
        .i16(4).i16(5).i16(1).i16(2).f64(500.0).i32(0)
        .u8(1);
    EXPECT_EQ(Store(bracing, 589), current.bytes);

    // Own values in a format before the wind brace: the last item stays out,
    // and nothing carries a covering yet.
    Writer old;
    old.i16(4)
        .i16(0).i16(1).i16(1).i16(2).f64(400.0)
        .i16(1).i16(2).i16(1).i16(0).f64(0.0)
        .i16(2).i16(3).i16(2).i16(1).f64(0.0)
        .i16(3).i16(4).i16(1).i16(3).f64(0.0)
        .u8(1);
    EXPECT_EQ(Store(bracing, 355), old.bytes);
    bracing.m_bOwnValues = 0;
    EXPECT_EQ(Store(bracing, 355).size(), old.bytes.size() + 4 * 2 + 8);

    CRBracing back;
    Load(back, current.bytes, 589);
    EXPECT_EQ(Store(back, 589), current.bytes);

    // A file before the horizontal roof bracing: it and the wind brace are added.
    Writer early;
    early.i16(1).i16(0).i16(1).i16(1).i16(2).f64(450.0).u8(0);
    Load(back, early.bytes, 169);
    ASSERT_EQ(back.nGetCount(), 3);
    EXPECT_EQ(back.nGetIdAt(1), 3);
    EXPECT_EQ(back.nGetIdAt(2), 5);
    EXPECT_EQ(back.dGetItemDouble(5), 500.0);
    EXPECT_EQ(back.dGetItemDouble(0), 450.0);
    EXPECT_EQ(back.m_bActive, 0);
}

TEST(RecordStorage, TimberSizeDefaultsWithAndWithoutADocument)
{
    CRDimensions plain;
    ASSERT_EQ(plain.nGetCount(), 48);
    struct Case
    {
        int nId, nPlain, nUK;
    } cases[] = {{0, 145, 145}, {10, 145, 72}, {11, 0, 60}, {20, 145, 72}, {26, 47, 47}, {30, 0, 0},
                 {33, 48, 90}, {34, 36, 90}, {35, 45, 47}, {39, 0, 90}, {43, 140, 140}, {46, 100, 100},
                 {47, 72, 72}};
    CKapDoc doc;
    doc.eDesignCode = 3;
    doc.pGetCommon()->vSetReal(10, 89.6);
    CRDimensions uk;
    uk.vSetDefaults(&doc);
    for (const Case& c : cases) {
        EXPECT_EQ(plain.nGetDim(c.nId), c.nPlain) << c.nId;
        EXPECT_EQ(uk.nGetDim(c.nId), c.nUK) << c.nId;
        EXPECT_EQ(plain.nGetLockCode(c.nId), -1) << c.nId;
    }
    EXPECT_EQ(plain.nGetIdAt(47), 47);
    EXPECT_EQ(plain.nGetIdAt(48), 0);
    // Entry by entry as the defaults are meant: each its own group, no grade,
    // no lock, no texts; a project stores them so and reads them back so.
    for (CRDimensions* pDefaults : {&plain, &uk}) {
        CRDimensions made;
        made.vRemoveAll();
        for (int nId = 0; nId < 48; ++nId)
            made.vAddEntry(nId, nId + 1, pDefaults->nGetDim(nId), "", -1, 0, "");
        const Bytes stored = Store(*pDefaults, 589);
        EXPECT_EQ(stored, Store(made, 589));
        CRDimensions back;
        Load(back, stored, 589);
        EXPECT_EQ(Store(back, 589), stored);
    }
}

TEST(RecordStorage, ATimberWidthSettingNoWholeNumberHoldsGivesNoDefaultWidth)
{
    for (double dWidth : {1e300, -5.5e303, std::nan("")})
    {
        CKapDoc doc;
        doc.eDesignCode = 7;
        doc.pGetCommon()->vSetReal(10, dWidth);
        CRDimensions dims;
        dims.vSetDefaults(&doc);
        for (int nId : {33, 34, 39, 40})
            EXPECT_EQ(dims.nGetDim(nId), 0) << dWidth << " #" << nId;
    }
}

TEST(RecordStorage, TimberSizesByFormat)
{
    CRDimensions dims;
    dims.vSetGrade(2, "C24");
    dims.vSetItemExtra(2, 1);
    dims.vSetItemValue(2, 220);
    dims.m_bLockActive = 1;
    dims.vAddEntry(48, 49, 47, "", -1, 0, "x");
    dims.vAddEntry(49, 50, 47, "", -1, 0, "");
    dims.vAddEntry(50, 51, 195, "", -1, 0, "");

    const Bytes current = Store(dims, 589);
    // The count is masked from format 464 on; the first entry follows it.
    const unsigned short nStored = *reinterpret_cast<const unsigned short*>(current.data());
    EXPECT_NE(nStored, 51);
    Writer first;
    first.i16(0).i16(1).i16(145).u8(0).u8(0).i32(-1).i32(0).u8(0);
    EXPECT_TRUE(std::equal(first.bytes.begin(), first.bytes.end(), current.begin() + 2));
    CRDimensions back;
    Load(back, current, 589);
    EXPECT_EQ(back.nGetCount(), 51);
    EXPECT_EQ(back.GetGrade(2), CString("C24"));
    EXPECT_EQ(back.nGetLockCode(2), 1);
    EXPECT_EQ(back.nGetItemValue(2), 220);
    EXPECT_EQ(back.GetExtraText(48), CString("x"));
    EXPECT_EQ(back.m_bLockActive, 1);
    EXPECT_EQ(Store(back, 589), current);

    // Before format 464 the count is plain; a format knows only its own
    // number of entries.
    const Bytes b400 = Store(dims, 400);
    EXPECT_EQ(*reinterpret_cast<const short*>(b400.data()), nGetDimCount(400));
    Load(back, b400, 400);
    // The upgrade brings an older default list up to the current entries.
    ASSERT_EQ(back.nGetCount(), 51);
    EXPECT_EQ(back.nGetIdAt(39), 39);
    EXPECT_EQ(back.nGetDim(39), back.nGetDim(33));
    EXPECT_EQ(back.nGetDim(41), back.nGetDim(26));
    EXPECT_EQ(back.nGetDim(43), 140);
    EXPECT_EQ(back.nGetDim(50), 195);
    EXPECT_EQ(back.GetGrade(2), CString("C24"));
    EXPECT_EQ(back.GetExtraText(2), CString(""));
    // The project search reads the list as it stands in the file.
    Load(back, b400, 400, true);
    EXPECT_EQ(back.nGetCount(), nGetDimCount(400));
    EXPECT_FALSE(back.bHasItem(39));

    // Before grades and lock codes: the entry's bare form and the depth flag.
    Writer w150;
    w150.i16(1).i16(3).i16(4).i16(120).u8(0).u8(0);
    Load(back, w150.bytes, 150);
    EXPECT_EQ(back.nGetCount(), 1);
    EXPECT_EQ(back.nGetDim(3), 120);
    EXPECT_EQ(back.nGetLockCode(3), -1);
    EXPECT_EQ(back.m_bActive, 0);
    EXPECT_TRUE(Store(dims, 116).empty());
}

// A list stored in a current format short of the entries 41 and 42 gains
// them with the depth of entry 26; a list that reaches them is read as stored.
TEST(RecordStorage, ACurrentTimberListShortOfEntry42GainsItsLastEntries)
{
    struct Case
    {
        const char* pszName;
        int nStored, nRead;
    } aCases[] = {{"40 entries", 40, 42}, {"41 entries", 41, 43}, {"42 entries", 42, 42}, {"48 entries", 48, 48}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRDimensions dims;
        dims.vRemoveAll();
        for (int nId = 0; nId < c.nStored; ++nId)
            dims.vAddEntry(nId, nId + 1, 100 + nId, "", -1, 0, "");
        CRDimensions back;
        Load(back, Store(dims, 589), 589);
        EXPECT_EQ(back.nGetCount(), c.nRead);
        EXPECT_EQ(back.nGetIdAt(c.nRead - 1), c.nStored < 42 ? 42 : c.nStored - 1);
        EXPECT_EQ(back.nGetDimAt(c.nRead - 1), c.nStored < 42 ? 126 : 100 + c.nStored - 1);
    }
}

// Every member made copies the project's load and bracing records: a copy,
// made or assigned over a record of any length, stores the bytes of the
// entries the source was given, in their order, whatever the source does
// afterwards; read back, the record stores them again (but for the louvred
// hip tile load a short dead-load list gains).
TEST(RecordStorage, CopiedLoadAndBracingRecordsStoreTheSourcesEntries)
{
    std::mt19937 random(62);
    const auto small = [&](int n) { return int(random() % unsigned(n)); };
    const auto value = [&] { return double(small(4000)) / 4.0; };
    for (int nCase = 0; nCase < 40; ++nCase)
    {
        SCOPED_TRACE(nCase);
        const int nEntries = small(nCase % 8 == 0 ? 40 : 9);
        const int nActive = small(2);
        // The bytes the entries make at the newest format, built from the
        // entries given, not from any record.
        Writer dead, live, bracing;
        dead.i16(short(nEntries));
        live.i16(short(nEntries));
        bracing.i16(short(nEntries));
        auto pDead = std::make_unique<CRDeadLoad>();
        auto pLive = std::make_unique<CRLiveLoad>();
        auto pBracing = std::make_unique<CRBracing>();
        pDead->vRemoveAll();
        pLive->vRemoveAll();
        pBracing->vRemoveAll();
        bool bGainsTileLoad = false;
        for (int i = 0; i < nEntries; ++i)
        {
            const int nNo = small(6), nKind = small(9);
            bGainsTileLoad = bGainsTileLoad || (nNo == 0 && nEntries <= 3);
            const double dLoad = value(), dFactor = value();
            pDead->vAddItem(nNo, nKind, dLoad, dFactor);
            dead.i16(short(nNo)).i16(short(nKind)).f64(dLoad).f64(dFactor);
            const int nGroup = 1 + small(3), nLiveKind = 1 + small(2);
            const bool bActive = small(2) != 0;
            pLive->vAddItem(nGroup, nLiveKind, dLoad, dFactor, bActive);
            live.i16(short(nGroup)).i16(short(nLiveKind)).f64(dLoad).f64(dFactor).u8(bActive ? 1 : 0);
            const int nId = small(8), nNumber = small(9), nMode = small(3), nCode = small(6), nCovering = small(3);
            pBracing->vAddItem(nId, nNumber, nMode, nCode, dLoad, nCovering);
            bracing.i16(short(nId)).i16(short(nNumber)).i16(short(nMode)).i16(short(nCode)).f64(dLoad).i32(nCovering);
        }
        dead.u8(BYTE(nActive));
        bracing.u8(BYTE(nActive));
        pDead->m_bActive = nActive;
        pBracing->m_bActive = nActive;

        CRDeadLoad deadCopy(*pDead), deadAssigned;
        CRLiveLoad liveCopy(*pLive), liveAssigned;
        CRBracing bracingCopy(*pBracing), bracingAssigned;
        if (nCase % 3 == 0)
            for (int i = 0; i < 12; ++i)
            {
                deadAssigned.vAddItem(9, 9, 1.0, 1.0);
                liveAssigned.vAddItem(3, 2, 1.0, 1.0, true);
                bracingAssigned.vAddItem(9, 9, 1, 1, 1.0, 1);
            }
        deadAssigned = deadCopy;
        liveAssigned = liveCopy;
        bracingAssigned = bracingCopy;
        for (int nNo = 0; nNo < 8; ++nNo)
        {
            pDead->vSetLoad(nNo, -1.0);
            pLive->vSetLoad(nNo, -1.0);
            pBracing->vSetItemDouble(nNo, -1.0);
        }
        pDead.reset();
        pLive.reset();
        pBracing.reset();

        EXPECT_EQ(Store(deadCopy, 589), dead.bytes);
        EXPECT_EQ(Store(deadAssigned, 589), dead.bytes);
        EXPECT_EQ(Store(liveCopy, 589), live.bytes);
        EXPECT_EQ(Store(liveAssigned, 589), live.bytes);
        EXPECT_EQ(Store(bracingCopy, 589), bracing.bytes);
        EXPECT_EQ(Store(bracingAssigned, 589), bracing.bytes);

        CRDeadLoad deadRead;
        CRLiveLoad liveRead;
        CRBracing bracingRead;
        Load(deadRead, dead.bytes, 589);
        Load(liveRead, live.bytes, 589);
        Load(bracingRead, bracing.bytes, 589);
        if (!bGainsTileLoad)
            EXPECT_EQ(Store(deadRead, 589), dead.bytes);
        EXPECT_EQ(Store(liveRead, 589), live.bytes);
        EXPECT_EQ(Store(bracingRead, 589), bracing.bytes);

        // A copy changed, read over or emptied leaves the copy it came from,
        // and a copy of a copy, as they were.
        CRDeadLoad deadCopied(deadCopy);
        CRLiveLoad liveCopied(liveCopy);
        CRBracing bracingCopied(bracingCopy);
        for (int nNo = 0; nNo < 8; ++nNo)
        {
            deadCopy.vSetFactor(nNo, -2.0);
            liveCopy.vSetFactor(nNo, -2.0);
            liveCopy.vSetActive(nNo, nNo % 2 == 0);
            bracingCopy.vSetItemValue(nNo, -2);
        }
        if (nCase % 2 == 0)
        {
            Load(deadAssigned, Writer().i16(1).i16(0).i16(0).f64(0.0).f64(0.0).u8(1).bytes, 589);
            liveAssigned.vRemoveAll();
            bracingAssigned.vRemoveAll();
        }
        else
        {
            deadAssigned.vRemoveAll();
            Load(liveAssigned, Writer().i16(0).bytes, 589);
            Load(bracingAssigned, Writer().i16(0).u8(0).bytes, 589);
        }
        EXPECT_EQ(Store(deadCopied, 589), dead.bytes);
        EXPECT_EQ(Store(liveCopied, 589), live.bytes);
        EXPECT_EQ(Store(bracingCopied, 589), bracing.bytes);
    }
}

} // namespace

namespace {
// What a timber-size record holds, kept plainly: every copy its own entries.
struct PlainDims
{
    struct Entry
    {
        int nId, nGroup, nDepth;
        std::string strText, strGrade;
        int nLock, nMax;
        std::string strExtra;
    };
    std::vector<Entry> aEntries;
    int bActive = 1, bOwn = 1, bGrade = 0, bLock = 0, bMax = 0;

    void vTakeCopied(const PlainDims& src)
    {
        aEntries = src.aEntries;
        for (Entry& e : aEntries)
            e.strExtra.clear();
        bActive = src.bActive;
        bGrade = src.bGrade;
        bLock = src.bLock;
        bMax = src.bMax;
    }
    template <class T> void vSet(int nId, T Entry::*pField, const T& value)
    {
        for (Entry& e : aEntries)
            if (e.nId == nId)
                e.*pField = value;
    }
    Bytes bytes() const
    {
        Writer w;
        w.i16(short(unsigned(aEntries.size()) ^ 0x4B56u));
        const auto text = [&w](const std::string& s) { w.u8(BYTE(s.size())).raw(s.data(), s.size()); };
        for (const Entry& e : aEntries) {
            w.i16(short(e.nId)).i16(short(e.nGroup)).i16(short(e.nDepth));
            text(e.strText);
            text(e.strGrade);
            w.i32(e.nLock).i32(e.nMax);
            text(e.strExtra);
        }
        w.u8(BYTE(bActive)).u8(BYTE(bGrade)).u8(BYTE(bLock)).u8(BYTE(bMax));
        return w.bytes;
    }
};
} // namespace

// Members made or read take the project's or their mark's timber sizes by
// the thousand, and copies hold one set of entries until one changes: made,
// assigned, changed, read over, emptied or let go in any order, every record
// holds what a record with entries of its own would (a copy without the
// extra texts) and no change to one shows in another.
TEST(RecordStorage, CopiedTimberSizesKeepWhatEachWasGivenWhateverTheOthersDo)
{
    std::mt19937 random(69);
    const auto small = [&](int n) { return int(random() % unsigned(n)); };
    const auto text = [&]() -> std::string {
        static const char* const aTexts[] = {"", "", "C24", "C16", "steel", "x"};
        return aTexts[small(6)];
    };
    CKapDoc doc;
    doc.m_nFormatVersion = 589;
    constexpr int nRecords = 6;
    // Ids from 1 on: a list read with id 0 is brought up to the defaults.
    for (int nRound = 0; nRound < 30; ++nRound)
    {
        SCOPED_TRACE(nRound);
        std::vector<std::unique_ptr<CRDimensions>> aRecords;
        std::vector<PlainDims> aPlain(nRecords);
        for (int i = 0; i < nRecords; ++i) {
            aRecords.push_back(std::make_unique<CRDimensions>());
            aRecords[i]->vRemoveAll();
            for (int k = small(8); k > 0; --k) {
                PlainDims::Entry e{1 + small(9), small(12), small(300), "", text(), small(3) - 1, small(400), text()};
                aRecords[i]->vAddEntry(e.nId, e.nGroup, e.nDepth, e.strGrade.c_str(), e.nLock, e.nMax,
                                       e.strExtra.c_str());
                aPlain[i].aEntries.push_back(e);
            }
        }
        for (int nStep = 0; nStep < 60; ++nStep)
        {
            SCOPED_TRACE(nStep);
            const int a = small(nRecords), b = small(nRecords), nId = 1 + small(9);
            CRDimensions& rec = *aRecords[a];
            PlainDims& plain = aPlain[a];
            switch (small(12)) {
            case 0:
                aRecords[a] = std::make_unique<CRDimensions>(*aRecords[b]);
                plain.vTakeCopied(PlainDims(aPlain[b]));
                plain.bOwn = 1;
                break;
            case 1:
                rec = *aRecords[b];
                if (a != b)
                    plain.vTakeCopied(PlainDims(aPlain[b]));
                break;
            case 2: {
                const int nDepth = small(3) == 0 ? rec.nGetDim(nId) : small(300);
                rec.vSetDim(nId, nDepth);
                plain.vSet(nId, &PlainDims::Entry::nDepth, nDepth);
                break;
            }
            case 3: {
                const std::string s = text();
                rec.vSetGrade(nId, s.c_str());
                plain.vSet(nId, &PlainDims::Entry::strGrade, s);
                break;
            }
            case 4: {
                const std::string s = text();
                rec.vSetText(nId, s.c_str());
                plain.vSet(nId, &PlainDims::Entry::strText, s);
                break;
            }
            case 5: {
                const int nLock = small(3) - 1, nMax = small(400);
                rec.vSetItemExtra(nId, nLock);
                rec.vSetItemValue(nId, nMax);
                plain.vSet(nId, &PlainDims::Entry::nLock, nLock);
                plain.vSet(nId, &PlainDims::Entry::nMax, nMax);
                break;
            }
            case 6:
                if (plain.aEntries.size() < 40) {
                    PlainDims::Entry e{nId, small(12), small(300), "", text(), small(3) - 1, small(400), text()};
                    rec.vAddEntry(e.nId, e.nGroup, e.nDepth, e.strGrade.c_str(), e.nLock, e.nMax,
                                  e.strExtra.c_str());
                    plain.aEntries.push_back(e);
                }
                break;
            case 7:
                rec.vRemoveAll();
                plain.aEntries.clear();
                break;
            case 8: {
                // Read over with another record's stored bytes, extras and all.
                const PlainDims from = aPlain[b];
                Load(rec, from.bytes(), 589);
                plain.aEntries = from.aEntries;
                plain.bActive = from.bActive;
                plain.bGrade = from.bGrade;
                plain.bLock = from.bLock;
                plain.bMax = from.bMax;
                break;
            }
            case 9:
                rec.m_bGradeActive = plain.bGrade = small(2);
                rec.m_bLockActive = plain.bLock = small(2);
                break;
            case 10:
                rec.m_bOwnValues = plain.bOwn = small(2);
                break;
            default:
                aRecords[a].reset();
                aPlain[a] = PlainDims();
                aRecords[a] = std::make_unique<CRDimensions>();
                aRecords[a]->vRemoveAll();
                break;
            }
            for (int i = 0; i < nRecords; ++i) {
                SCOPED_TRACE(i);
                ASSERT_EQ(Store(*aRecords[i], doc), aPlain[i].bytes());
                EXPECT_EQ(aRecords[i]->m_bOwnValues, aPlain[i].bOwn);
            }
        }
    }
}
