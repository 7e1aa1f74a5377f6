#include <gtest/gtest.h>

#include <vector>

#include "app/KapDoc.h"
#include "drawing/RShowMode.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"

namespace
{
// A project of a given format and design code that archives belong to.
struct Project
{
    explicit Project(short nFormat, short nCode = 0)
    {
        doc.m_nFormatVersion = nFormat;
        doc.eDesignCode = nCode;
    }
    std::vector<BYTE> Store(CRShowMode& show)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = &doc;
            show.Serialize(ar);
            ar.Close();
        }
        std::vector<BYTE> aBytes((size_t)file.GetLength());
        file.SeekToBegin();
        file.Read(aBytes.data(), (UINT)aBytes.size());
        return aBytes;
    }
    void Load(std::vector<BYTE> aBytes, CRShowMode& show)
    {
        CMemFile file(aBytes.data(), (UINT)aBytes.size());
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &doc;
        show.Serialize(ar);
    }
    CKapDoc doc;
};

// The stored form of an older program: n, then n + 1 16-bit flags.
std::vector<BYTE> StoredFlags(const std::vector<WORD>& aFlags)
{
    std::vector<BYTE> a;
    const WORD n = (WORD)(aFlags.size() - 1);
    a.push_back(BYTE(n & 0xFF));
    a.push_back(BYTE(n >> 8));
    for (WORD w : aFlags)
    {
        a.push_back(BYTE(w & 0xFF));
        a.push_back(BYTE(w >> 8));
    }
    return a;
}
} // namespace

TEST(ShowMode, DefaultsAndFlagAccess)
{
    CRShowMode show;
    int nOn = 0;
    for (int i = 0; i < CRShowMode::nFlagCount; ++i)
        nOn += show.uGetFlag(i) == 1;
    EXPECT_EQ(nOn, 38);
    EXPECT_EQ(show.uGetFlag(73), 100u);
    EXPECT_EQ(show.uGetFlag(59), 0u);
    EXPECT_EQ(show.uGetFlag(54), 1u);
    EXPECT_EQ(show.uGetFlag(26), 0u);

    show.vSetFlag(59, -5);
    EXPECT_EQ(show.nGetFlag(59), -5);
    EXPECT_EQ(show.uGetFlag(59), 0xFFFFFFFBu) << "set from a 16-bit value, sign-extended";
    show.vSetFlag(80, 1);
    show.vSetFlag(-1, 1);
    EXPECT_EQ(show.uGetFlag(80), 0u);
    EXPECT_EQ(show.uGetFlag(-1), 0u);

    EXPECT_EQ(show.uGetByCommand(32805), show.uGetFlag(6));
    EXPECT_EQ(show.uGetByCommand(2304), 0u);
    show.vSetFlag(69, 1);
    EXPECT_EQ(show.uGetByCommand(2304), 1u);
    EXPECT_EQ(show.uGetByCommand(12345), 0u);
    EXPECT_FALSE(show.bIsCommandEnabled(33032)) << "bracing types need bracing shown";
    show.vSetFlag(38, 1);
    EXPECT_TRUE(show.bIsCommandEnabled(33032));
}

TEST(ShowMode, TemporaryChangeAndCopies)
{
    CRShowMode show;
    show.vRestore();
    EXPECT_EQ(show.uGetFlag(6), 0u) << "nothing to restore";
    show.vSaveForChange();
    show.vSetFlag(6, 1);
    CRShowMode copy;
    copy = show;
    EXPECT_TRUE(copy.bIdentical(show));
    EXPECT_FALSE(copy.bIsTempChanged()) << "assignment copies the flags only";
    show.vRestore();
    EXPECT_EQ(show.uGetFlag(6), 0u);
    EXPECT_FALSE(show.bIsTempChanged());
    EXPECT_FALSE(copy.bIdentical(show));
}

TEST(ShowMode, StoredFlagsFollowTheFormat)
{
    struct Case { short nFormat; int nLast; };
    const Case aCases[] = {{289, 47}, {290, 49}, {300, 49}, {312, 52}, {349, 53}, {380, 56},
                           {434, 59}, {453, 61}, {468, 63}, {497, 64}, {498, 79}, {600, 79}};
    for (const Case& c : aCases)
    {
        EXPECT_EQ(nLastFlagIndex(c.nFormat), c.nLast) << c.nFormat;
        Project project(c.nFormat);
        CRShowMode show;
        show.vSetFlag(c.nLast, 7);
        const auto aBytes = project.Store(show);
        ASSERT_EQ(aBytes.size(), size_t(2 + 2 * (c.nLast + 1))) << c.nFormat;
        EXPECT_EQ(aBytes[0], BYTE(c.nLast));
        EXPECT_EQ(aBytes[2 + 2 * c.nLast], 7);
    }

    // Flags beyond what the format stores come back as defaults; a negative
    // value keeps its 16 bits.
    Project project(600);
    CRShowMode show;
    show.vClear();
    show.vSetFlag(59, -5);
    const auto aBytes = project.Store(show);
    EXPECT_EQ(aBytes[2 + 2 * 59], 0xFB);
    EXPECT_EQ(aBytes[3 + 2 * 59], 0xFF);
    CRShowMode back;
    project.Load(aBytes, back);
    EXPECT_EQ(back.nGetFlag(59), -5);
    EXPECT_EQ(back.uGetFlag(59), 0xFFFBu) << "read zero-extended";
    EXPECT_EQ(back.uGetFlag(73), 0u);

    Project old(289);
    CRShowMode partial;
    partial.vClear();
    CRShowMode restored;
    restored.vClear();
    old.Load(old.Store(partial), restored);
    EXPECT_EQ(restored.uGetFlag(48), 0u);
    EXPECT_EQ(restored.uGetFlag(54), 1u) << "flags 48 to 79 at their defaults";
    EXPECT_EQ(restored.uGetFlag(73), 100u);
}

TEST(ShowMode, ReadingOldFilesFoldsRetiredFlags)
{
    // 44 flags (n = 43) with flag 27 set: drawing objects take its place.
    std::vector<WORD> aFlags(44, 0);
    aFlags[27] = 1;
    for (short nCode : {0, 4})
    {
        Project project(400, nCode);
        CRShowMode show;
        project.Load(StoredFlags(aFlags), show);
        EXPECT_EQ(show.uGetFlag(44), 1u);
        EXPECT_EQ(show.uGetFlag(27), 0u);
        EXPECT_EQ(show.uGetFlag(14), 0u);
        EXPECT_EQ(show.uGetFlag(45), nCode == 4 ? 0u : 1u) << "dashed beams off only for DN";
        EXPECT_EQ(show.uGetFlag(47), 1u) << "later flags keep their defaults";
    }

    // Exclusive 3D kinds: walls fall back to solid, roofs keep solid.
    std::vector<WORD> aKinds(80, 0);
    aKinds[19] = aKinds[30] = 1;
    aKinds[20] = aKinds[23] = 1;
    Project project(600);
    CRShowMode show;
    project.Load(StoredFlags(aKinds), show);
    EXPECT_EQ(show.uGetFlag(22), 1u);
    EXPECT_EQ(show.uGetFlag(19), 0u);
    EXPECT_EQ(show.uGetFlag(30), 0u);
    EXPECT_EQ(show.uGetFlag(23), 1u);
    EXPECT_EQ(show.uGetFlag(20), 0u);

    // A surplus beyond 80 flags is read and dropped.
    std::vector<WORD> aLong(83, 0);
    aLong[79] = 1;
    aLong[82] = 1;
    std::vector<BYTE> aBytes = StoredFlags(aLong);
    aBytes.push_back(0x5A);
    CMemFile file(aBytes.data(), (UINT)aBytes.size());
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &project.doc;
    CRShowMode longer;
    longer.Serialize(ar);
    BYTE next = 0;
    ar >> next;
    EXPECT_EQ(next, 0x5A);
    EXPECT_EQ(longer.uGetFlag(79), 1u);
}

TEST(ShowMode, ProjectSettingsOfOldFormats)
{
    std::vector<WORD> aFlags(53, 0);
    Project uk(223, 102);
    uk.doc.pGetCommon()->vSetInt(111, 1);
    CRShowMode show;
    uk.Load(StoredFlags(aFlags), show);
    EXPECT_EQ(show.uGetFlag(42), 1u) << "support check for old British projects";
    EXPECT_EQ(show.uGetFlag(52), 1u) << "truss-mark suffixes from the project setting";

    Project newer(311, 102);
    newer.doc.pGetCommon()->vSetInt(111, 1);
    CRShowMode later;
    newer.Load(StoredFlags(aFlags), later);
    EXPECT_EQ(later.uGetFlag(42), 0u);
    EXPECT_EQ(later.uGetFlag(52), 0u);
}

TEST(ShowMode, TransparentRoofsClearTheOtherKindsWhenStored)
{
    Project project(600);
    CRShowMode show;
    show.vSetFlag(58, 1);
    show.vSetFlag(23, 1);
    project.Store(show);
    EXPECT_EQ(show.uGetFlag(23), 0u);

    CRShowModeGroup group("Plans");
    group.vSetFlag(6, 1);
    const auto aBytes = project.Store(group);
    CRShowModeGroup back;
    project.Load(aBytes, back);
    EXPECT_EQ(back.m_strName, CString("Plans"));
    EXPECT_EQ(back.uGetFlag(6), 1u);
    // The defaults carry two wall kinds; the reader keeps the solid one.
    EXPECT_EQ(back.uGetFlag(30), 0u);
    group.vSetFlag(30, 0);
    EXPECT_TRUE(back.bIdentical(group));
}
