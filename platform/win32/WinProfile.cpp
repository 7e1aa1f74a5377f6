#include "platform/win32/WinProfile.h"
#include "platform/afx/AfxCodePage.h"
#include "platform/win32/WinWriteGuard.h"

#include "platform/win32/WinChangeJournal.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinFileShare.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinNamedObject.h"
#include "platform/win32/WinPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kv_winprofile {

enum class LineKind { Other, Comment, Section, Entry };

struct IniLine
{
    size_t nStart = 0; // first byte of the line
    size_t nEnd = 0;   // end of its text, before CR LF or LF
    size_t nNext = 0;  // first byte of the next line
    LineKind kind = LineKind::Other;
    std::string_view strName;  // section name or key, without blanks around it
    std::string_view strValue; // value as stored, without blanks around it
};

inline bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

inline std::string_view TrimBlanks(std::string_view str)
{
    while (!str.empty() && IsBlank(str.front()))
        str.remove_prefix(1);
    while (!str.empty() && IsBlank(str.back()))
        str.remove_suffix(1);
    return str;
}

std::string_view StripQuotes(std::string_view str)
{
    if (str.size() >= 2 && (str.front() == '"' || str.front() == '\'') && str.back() == str.front())
        return str.substr(1, str.size() - 2);
    return str;
}

// The line breaks of a text in order: each CR or LF. A test of every byte
// for either was most of a parse; the next of each is found by memchr and
// looked for again only once a line has passed it.
class CBreaks
{
public:
    explicit CBreaks(std::string_view all, size_t nPos = 0)
        : m_all(all), m_nCr(nFind('\r', nPos)), m_nLf(nFind('\n', nPos))
    {
    }
    // The first CR or LF from nPos on, or npos.
    size_t nFrom(size_t nPos)
    {
        if (m_nCr != std::string_view::npos && m_nCr < nPos)
            m_nCr = nFind('\r', nPos);
        if (m_nLf != std::string_view::npos && m_nLf < nPos)
            m_nLf = nFind('\n', nPos);
        return std::min(m_nCr, m_nLf);
    }

private:
    size_t nFind(char ch, size_t nPos) const
    {
        if (nPos >= m_all.size())
            return std::string_view::npos;
        const void* p = memchr(m_all.data() + nPos, ch, m_all.size() - nPos);
        return p ? size_t(static_cast<const char*>(p) - m_all.data()) : std::string_view::npos;
    }
    std::string_view m_all;
    size_t m_nCr;
    size_t m_nLf;
};

// The file's bytes and a parse of them into lines. Edits splice the bytes,
// so whatever an edit does not replace stays exactly as it was.
class IniText
{
public:
    std::string m_strBytes;
    std::vector<IniLine> m_lines;

    explicit IniText(std::string strBytes) : m_strBytes(std::move(strBytes)) { Parse(); }

    // About the memory the parse takes: its bytes, its lines and the
    // indexes of headers and entries made from them.
    size_t nFootprint() const { return m_strBytes.capacity() + 2 * m_lines.capacity() * sizeof(IniLine); }

    // The file's section names without repeats, in file order: made once for
    // a parse that listings ask for again and again (a parse read lately is
    // kept, and shared between threads).
    const std::vector<std::string>& SectionNameList() const
    {
        std::lock_guard<std::mutex> lock(m_namesMutex);
        if (m_pSectionNames == nullptr)
            m_pSectionNames = std::make_unique<const std::vector<std::string>>(MakeSectionNames());
        return *m_pSectionNames;
    }

    void Parse()
    {
        {
            std::lock_guard<std::mutex> lock(m_namesMutex);
            m_pSectionNames.reset();
        }
        m_lines.clear();
        m_firstHeaders.clear();
        m_firstEntries.clear();
        m_pEntriesIndexed = std::make_unique<std::once_flag>();
        m_nLinesWalked = 0;
        std::string_view all = m_strBytes;
        size_t nPos = 0;
        // A byte-order mark in front of the first line is no part of it.
        if (all.substr(0, 3) == "\xEF\xBB\xBF")
            nPos = 3;
        // As many lines as line feeds, give or take one: a design file's
        // thousands of lines grew the table a dozen times over.
        size_t nFeeds = 1;
        for (const char* p = all.data(); (p = static_cast<const char*>(memchr(p, '\n', size_t(all.data() + all.size() - p)))); ++p)
            ++nFeeds;
        m_lines.reserve(nFeeds);
        CBreaks breaks(all);
        bool bInSection = false;
        while (nPos < all.size()) {
            const IniLine line = ParseLine(nPos, breaks, bInSection);
            // The first header of a name is the one every lookup finds.
            if (line.kind == LineKind::Section)
                m_firstHeaders.emplace(line.strName, (int)m_lines.size());
            m_lines.push_back(line);
            nPos = line.nNext;
        }
    }

    // The line that starts at nPos; a header sets bInSection.
    IniLine ParseLine(size_t nPos, CBreaks& breaks, bool& bInSection) const
    {
        const std::string_view all = m_strBytes;
        // Blanks are skipped in place: a call per trim of each line and
        // name was a good part of a parse.
        const char* const pAll = all.data();
        const auto view = [](const char* p, const char* q) { return std::string_view(p, size_t(q - p)); };
        IniLine line;
        line.nStart = nPos;
        // A line ends at LF, CR LF or a lone CR, as Windows reads them.
        size_t nBreak = breaks.nFrom(nPos);
        line.nEnd = nBreak == std::string_view::npos ? all.size() : nBreak;
        line.nNext = nBreak == std::string_view::npos ? all.size() : nBreak + 1;
        if (nBreak != std::string_view::npos && all[nBreak] == '\r' && nBreak + 1 < all.size() && all[nBreak + 1] == '\n')
            ++line.nNext;
        const char* p = pAll + line.nStart;
        const char* q = pAll + line.nEnd;
        while (p < q && IsBlank(*p))
            ++p;
        while (q > p && IsBlank(q[-1]))
            --q;
        if (p < q && *p == '[') {
            const char* pName = p + 1;
            const void* pClose = memchr(pName, ']', size_t(q - pName));
            const char* pNameEnd = pClose ? static_cast<const char*>(pClose) : q;
            while (pName < pNameEnd && IsBlank(*pName))
                ++pName;
            while (pNameEnd > pName && IsBlank(pNameEnd[-1]))
                --pNameEnd;
            line.kind = LineKind::Section;
            line.strName = view(pName, pNameEnd);
            bInSection = true;
        } else if (p < q && *p == ';') {
            line.kind = LineKind::Comment;
        } else if (const void* pFound = bInSection && p < q ? memchr(p, '=', size_t(q - p)) : nullptr) {
            const char* pEq = static_cast<const char*>(pFound);
            const char* pNameEnd = pEq;
            while (pNameEnd > p && IsBlank(pNameEnd[-1]))
                --pNameEnd;
            const char* pValue = pEq + 1;
            while (pValue < q && IsBlank(*pValue))
                ++pValue;
            line.strName = view(p, pNameEnd);
            line.strValue = view(pValue, q);
            if (p < pNameEnd)
                line.kind = LineKind::Entry;
        }
        return line;
    }

    // Header line of the first section of that name, or -1.
    int FindSection(std::string_view strSection) const
    {
        const auto it = m_firstHeaders.find(strSection);
        return it == m_firstHeaders.end() ? -1 : it->second;
    }

    // One past the last line of a section: the next header or the end.
    int SectionEnd(int iHeader) const
    {
        int i = iHeader + 1;
        while (i < (int)m_lines.size() && m_lines[i].kind != LineKind::Section)
            ++i;
        return i;
    }

    // The first line of that key in the section of that header, or -1.
    int FindEntry(int iHeader, std::string_view strKey) const
    {
        // Keys are looked for in their section, up to the key, until the
        // lines so walked are as many as the file has; then the parse is
        // indexed, once. A file read for a key or two (a design file's
        // state, asked of each of a house's files again and again, its key
        // near the top of a section) costs no index of every key of it, and
        // a parse asked for many keys walks no more than its index would
        // cost. A parse held for its section list or whole sections is
        // never indexed.
        const size_t nLines = m_lines.size();
        if (m_nLinesWalked.load(std::memory_order_relaxed) < nLines) {
            size_t i = size_t(iHeader) + 1;
            int iFound = -1;
            for (; i < nLines && m_lines[i].kind != LineKind::Section; ++i)
                if (m_lines[i].kind == LineKind::Entry && KvNamesEqualNoCase(m_lines[i].strName, strKey)) {
                    iFound = int(i);
                    break;
                }
            m_nLinesWalked.fetch_add(i - size_t(iHeader), std::memory_order_relaxed);
            return iFound;
        }
        std::call_once(*m_pEntriesIndexed, [this] { IndexEntries(); });
        const auto it = m_firstEntries.find(EntryName {iHeader, strKey});
        return it == m_firstEntries.end() ? -1 : it->second;
    }

    int LastEntry(int iHeader) const
    {
        int iLast = -1;
        const int iEnd = SectionEnd(iHeader);
        for (int i = iHeader + 1; i < iEnd; ++i)
            if (m_lines[i].kind == LineKind::Entry)
                iLast = i;
        return iLast;
    }

    void Replace(size_t nFrom, size_t nTo, const std::string& strNew)
    {
        // A write batch puts each of a settings file's hundred keys into it
        // one after the other, and a parse of the whole file for each was
        // most of the batch: a key's line changed, or whole lines of keys
        // put in, leave every other line as it was, only moved, and the
        // parse of those lines is mended instead. Any change of a header,
        // or of where lines break outside the edit, is parsed anew.
        const int iLine = EditedLine(nFrom, nTo, strNew);
        const char* const pOld = m_strBytes.data();
        const ptrdiff_t nDelta = ptrdiff_t(strNew.size()) - ptrdiff_t(nTo - nFrom);
        // The old bytes stay while the parse's views move over to the new.
        std::string strOld;
        if (iLine >= 0 && m_strBytes.size() + size_t(nDelta) > m_strBytes.capacity()) {
            std::string strBytes;
            strBytes.reserve(2 * (m_strBytes.size() + size_t(nDelta)));
            strBytes.append(m_strBytes, 0, nFrom).append(strNew).append(m_strBytes, nTo);
            strOld.swap(m_strBytes);
            m_strBytes.swap(strBytes);
        } else {
            m_strBytes.replace(nFrom, nTo - nFrom, strNew);
        }
        if (iLine < 0 || (strOld.empty() && m_strBytes.data() != pOld)) {
            Parse();
            return;
        }
        MendParse(iLine, nFrom == nTo, pOld, nDelta);
    }

    // Inserts whole lines after a line (or at the end when there is none),
    // first ending that line when it was the file's last without a break.
    void InsertAfter(int iLine, const std::string& strLines)
    {
        size_t nAt = iLine < 0 ? m_strBytes.size() : m_lines[iLine].nNext;
        std::string str = strLines;
        if (nAt > 0 && m_strBytes[nAt - 1] != '\n')
            str = "\r\n" + str;
        Replace(nAt, nAt, str);
    }

    void AppendSection(std::string_view strSection, const std::string& strLines)
    {
        InsertAfter(-1, "[" + std::string(strSection) + "]\r\n" + strLines);
    }

private:
    std::vector<std::string> MakeSectionNames() const;

    // The first line at or after a byte, by the lines' starts.
    size_t LineAt(size_t nPos) const
    {
        const auto it = std::upper_bound(m_lines.begin(), m_lines.end(), nPos,
                                         [](size_t n, const IniLine& line) { return n < line.nStart; });
        return size_t(it - m_lines.begin()) - 1;
    }

    bool SectionBefore(size_t iLine) const
    {
        for (size_t i = 0; i < iLine; ++i)
            if (m_lines[i].kind == LineKind::Section)
                return true;
        return false;
    }

    // For an edit the parse can be mended after: the line whose text it
    // changes (no line break in the new text), or the line before which it
    // puts whole lines; -1 for any other edit.
    int EditedLine(size_t nFrom, size_t nTo, const std::string& strNew) const
    {
        // The first line's start decides whether a byte-order mark is there.
        if (m_lines.empty() || nFrom < 3 || nFrom < m_lines.front().nStart)
            return -1;
        const size_t iLine = LineAt(nFrom);
        const IniLine& line = m_lines[iLine];
        if (strNew.find_first_of("\r\n") == std::string::npos) {
            if (nTo > line.nEnd || line.kind == LineKind::Section)
                return -1;
            return int(iLine);
        }
        // Whole lines, in front of a line or after the last one's break.
        if (nTo != nFrom || strNew.back() != '\n')
            return -1;
        size_t iBefore = iLine;
        if (nFrom != line.nStart) {
            if (iLine + 1 != m_lines.size() || nFrom != line.nNext || line.nEnd == line.nNext)
                return -1;
            iBefore = m_lines.size();
        }
        return int(iBefore);
    }

    // Mends the parse after Replace: iLine's text changed (bInserted: whole
    // lines went in front of iLine), nDelta bytes more from there on. pOld,
    // the old bytes' start, is still where the old views point.
    void MendParse(int iEdited, bool bInserted, const char* pOld, ptrdiff_t nDelta)
    {
        const size_t iLine = size_t(iEdited);
        const size_t nFrom = iLine < m_lines.size() ? m_lines[iLine].nStart : m_lines.back().nNext;
        // A lone CR before the edit and an LF now at its start are one
        // line break.
        if (nFrom > 0 && m_strBytes[nFrom - 1] == '\r' && nFrom < m_strBytes.size() && m_strBytes[nFrom] == '\n') {
            Parse();
            return;
        }
        bool bInSection = SectionBefore(iLine);
        std::vector<IniLine> added;
        if (bInserted) {
            const size_t nEnd = nFrom + size_t(nDelta);
            CBreaks breaks(m_strBytes, nFrom);
            for (size_t nPos = nFrom; nPos < nEnd;) {
                added.push_back(ParseLine(nPos, breaks, bInSection));
                nPos = added.back().nNext;
                if (added.back().kind == LineKind::Section || nPos > nEnd) {
                    Parse();
                    return;
                }
            }
        } else {
            CBreaks breaks(m_strBytes, nFrom);
            added.push_back(ParseLine(nFrom, breaks, bInSection));
            if (added.back().kind == LineKind::Section) {
                Parse();
                return;
            }
        }
        const char* const pNew = m_strBytes.data();
        const auto move = [&](std::string_view& str, ptrdiff_t nBy) {
            if (str.data() != nullptr)
                str = std::string_view(pNew + (str.data() - pOld) + nBy, str.size());
        };
        const size_t iMovedFrom = bInserted ? iLine : iLine + 1;
        // Bytes edited in place leave the views in front of the edit as they are.
        for (size_t i = pNew == pOld ? iMovedFrom : 0; i < m_lines.size(); ++i) {
            if (!bInserted && i == iLine)
                continue;
            IniLine& line = m_lines[i];
            const ptrdiff_t nBy = i >= iMovedFrom ? nDelta : 0;
            move(line.strName, nBy);
            move(line.strValue, nBy);
            line.nStart = size_t(ptrdiff_t(line.nStart) + nBy);
            line.nEnd = size_t(ptrdiff_t(line.nEnd) + nBy);
            line.nNext = size_t(ptrdiff_t(line.nNext) + nBy);
        }
        if (bInserted)
            m_lines.insert(m_lines.begin() + ptrdiff_t(iLine), added.begin(), added.end());
        else
            m_lines[iLine] = added.front();
        // The headers are the same, in the same order: those after inserted
        // lines move down with them.
        if (bInserted)
            for (auto& header : m_firstHeaders)
                if (header.second >= int(iLine))
                    header.second += int(added.size());
        m_firstEntries.clear();
        m_pEntriesIndexed = std::make_unique<std::once_flag>();
        m_nLinesWalked = 0;
    }

    // Names hashed and compared as KvNamesEqualNoCase compares them. The
    // hash takes the length and at most the first and last 32 letters: a
    // damaged file's names of thousands of letters are told apart by their
    // comparison, names differing only in between share a hash.
    struct FoldedHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view str) const
        {
            constexpr size_t nEnds = 32;
            size_t nHash = 14695981039346656037ull ^ str.size();
            const auto add = [&nHash](std::string_view part) {
                for (char ch : part)
                    nHash = (nHash ^ KvCp1252ToUpper((unsigned char)ch)) * 1099511628211ull;
            };
            if (str.size() <= 2 * nEnds) {
                add(str);
            } else {
                add(str.substr(0, nEnds));
                add(str.substr(str.size() - nEnds));
            }
            return nHash;
        }
    };
    struct FoldedEqual
    {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return KvNamesEqualNoCase(a, b); }
    };
    // Each section name's first header line: every read of a file of
    // hundreds of sections (a truss list, a damaged file) asks for another
    // one, and a walk comparing each header letter by letter was most of a
    // lookup's time. The names are copies, which an edit of the bytes
    // leaves as they are.
    std::unordered_map<std::string, int, FoldedHash, FoldedEqual> m_firstHeaders;
    // Each key's first line in each section, by the section's header line:
    // a design file's member section holds thousands of keys, and a walk
    // to the wanted one (and to the section's end) was most of a read.
    struct EntryName
    {
        int iHeader;
        std::string_view strName;
    };
    struct EntryHash
    {
        size_t operator()(const EntryName& name) const
        {
            return FoldedHash()(name.strName) ^ ((size_t)(unsigned)name.iHeader * 0x9E3779B97F4A7C15ull);
        }
    };
    struct EntryEqual
    {
        bool operator()(const EntryName& a, const EntryName& b) const
        {
            return a.iHeader == b.iHeader && KvNamesEqualNoCase(a.strName, b.strName);
        }
    };
    mutable std::unordered_map<EntryName, int, EntryHash, EntryEqual> m_firstEntries;
    // Remade by each parse; readers of a shared parse index it once.
    std::unique_ptr<std::once_flag> m_pEntriesIndexed = std::make_unique<std::once_flag>();
    mutable std::atomic<size_t> m_nLinesWalked {0};

    void IndexEntries() const
    {
        int iHeader = -1;
        for (int i = 0; i < (int)m_lines.size(); ++i) {
            if (m_lines[i].kind == LineKind::Section)
                iHeader = i;
            else if (m_lines[i].kind == LineKind::Entry)
                m_firstEntries.emplace(EntryName {iHeader, m_lines[i].strName}, i);
        }
    }

    mutable std::mutex m_namesMutex;
    mutable std::unique_ptr<const std::vector<std::string>> m_pSectionNames;
};

// Profile files named without a folder are Windows-folder files. A name
// with its folder is its own path, not copied: a read the burst took
// already needs no copy of its own.
std::string_view ProfilePathIn(LPCSTR lpFileName, std::string& strMade)
{
    const std::string_view str = lpFileName;
    // Nearly every name asked starts with its drive or a backslash.
    if ((str.size() > 1 && str[1] == ':') || (!str.empty() && str[0] == '\\') ||
        str.find_first_of("\\/:") != std::string_view::npos)
        return str;
    strMade = KvWindowsProgramFolder();
    CreateDirectory(strMade.c_str(), nullptr);
    strMade += "\\";
    strMade += str;
    return strMade;
}

std::string ProfilePath(LPCSTR lpFileName)
{
    std::string strMade;
    const std::string_view strPath = ProfilePathIn(lpFileName, strMade);
    if (strPath.data() == strMade.data())
        return strMade;
    return std::string(strPath);
}

bool ReadAll(HANDLE h, std::string& strBytes)
{
    strBytes.clear();
    char buf[65536];
    for (;;) {
        DWORD nRead = 0;
        if (!ReadFile(h, buf, sizeof(buf), &nRead, nullptr))
            return false;
        strBytes.append(buf, nRead);
        // A file read answers short only at its end: asking again would
        // only hear that once more.
        if (nRead < sizeof(buf))
            return true;
    }
}

// A project's open reads the same few settings files dozens of times, and
// they seldom change in between: the parse of a file read lately is kept
// with what tells its version apart (device, file number, size and the
// times of its last change) and a descriptor of that version. A read that
// finds the file as it was takes the kept parse after the share test an
// open would make; any difference reads the file again. A version read
// less than two seconds after the file's last change cannot be told apart
// that way: a second change could leave size and times as they were where
// the file system's clock ticks in seconds (two on FAT, a share's server
// keeping a clock of its own), and a write through a mapping the writer
// has written before changes no time at all. The parse of such a version
// is kept without a descriptor and serves only a read that finds the very
// same bytes, which a file just written and then read key by key does,
// instead of being parsed for every key. The descriptor also keeps the
// file number from being given to another file while the parse is kept.
// (Writes through a mapping whose pages are still dirty change no time
// even long after the file's last change: such a writer is seen only once
// the pages were written back. No program of ours writes settings so.)
struct KeptProfile
{
    std::string strHost;
    struct stat st = {};
    int fd = -1;
    std::shared_ptr<const IniText> pIni;
    size_t nBytes = 0;
    bool bSameBytesOnly = false;
};

// The keep is bounded by the memory its parses take, not by a count: a
// large house's design files are read again and again by an open, and a
// count it exceeds had each of them parsed anew. Descriptors are bounded
// apart (a process has only so many); a parse kept beyond them serves
// only the same bytes.
constexpr size_t kKeptProfileBytes = size_t(32) << 20;
constexpr size_t kKeptDescriptors = 64;
constexpr size_t kLargestKeptProfile = 1 << 20;
constexpr long long kTrustedAgeNs = 2'000'000'000;

// The paths of a house's files share their long folder and differ in their
// last bytes: those and the length are hashed, not the folder again at each
// of the several looks of a read.
struct PathTailHash
{
    size_t operator()(const std::string& strPath) const
    {
        const size_t nTail = std::min<size_t>(strPath.size(), 32);
        return std::hash<std::string_view>()(std::string_view(strPath).substr(strPath.size() - nTail)) +
               strPath.size() * 0x9E3779B97F4A7C15ull;
    }
};

struct KeptProfiles
{
    std::mutex mutex;
    // Least lately used first, found by host path.
    std::list<KeptProfile> files;
    std::unordered_map<std::string, std::list<KeptProfile>::iterator, PathTailHash> byHost;
    size_t nBytes = 0;
    size_t nDescriptors = 0;
    // The parses made lately, while anything holds them, by the name of
    // their file (without its folder) and their size: a parse is of the bytes
    // alone, and an open reads each of a package's design files twice, in
    // the project's folder and as its copy in the job folder, of one name
    // and the very same bytes. Name and size pick the few to compare, not a
    // hash of all the bytes, which a file met once would pay for in vain.
    std::unordered_multimap<size_t, std::weak_ptr<const IniText>> parsesByName;

    KeptProfile* pFind(const std::string& strHost)
    {
        const auto it = byHost.find(strHost);
        return it == byHost.end() ? nullptr : &*it->second;
    }
    void vErase(std::list<KeptProfile>::iterator it)
    {
        if (it->fd >= 0) {
            close(it->fd);
            --nDescriptors;
        }
        nBytes -= it->nBytes;
        byHost.erase(it->strHost);
        files.erase(it);
    }
};

// Never destroyed: reads from static destructors at exit still find it.
KeptProfiles& rKeptProfiles()
{
    static KeptProfiles* s_pKept = new KeptProfiles;
    return *s_pKept;
}

bool bSameVersion(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec &&
           a.st_mode == b.st_mode;
}

long long nNanoseconds(const struct timespec& t)
{
    return (long long)t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

void vForgetKept(KeptProfiles& rKept, const std::string& strHost)
{
    const auto it = rKept.byHost.find(strHost);
    if (it != rKept.byHost.end())
        rKept.vErase(it->second);
}

// Forgets the kept parse of a file this process is about to change.
void vForgetKeptProfile(const std::string& strHost)
{
    KeptProfiles& rKept = rKeptProfiles();
    std::lock_guard<std::mutex> lock(rKept.mutex);
    vForgetKept(rKept, strHost);
}

constexpr size_t kParsesByName = 4096;

// The parse of these bytes, read from that host path: one of the very same
// bytes made lately serves.
std::shared_ptr<const IniText> pParseOf(const std::string& strHost, std::string_view strBytes)
{
    KeptProfiles& rKept = rKeptProfiles();
    const std::string_view strName = std::string_view(strHost).substr(strHost.rfind('/') + 1);
    const size_t nHash = std::hash<std::string_view>()(strName) + strBytes.size() * 0x9E3779B97F4A7C15ull;
    {
        std::lock_guard<std::mutex> lock(rKept.mutex);
        const auto [itFirst, itEnd] = rKept.parsesByName.equal_range(nHash);
        for (auto it = itFirst; it != itEnd; ++it)
            if (std::shared_ptr<const IniText> pIni = it->second.lock(); pIni && pIni->m_strBytes == strBytes)
                return pIni;
    }
    auto pIni = std::make_shared<const IniText>(std::string(strBytes));
    std::lock_guard<std::mutex> lock(rKept.mutex);
    // A file rewritten at one size again and again would leave a run of
    // parses gone under its name: they go as the next one comes.
    for (auto [it, itEnd] = rKept.parsesByName.equal_range(nHash); it != itEnd;)
        it = it->second.expired() ? rKept.parsesByName.erase(it) : std::next(it);
    if (rKept.parsesByName.size() >= kParsesByName) {
        std::erase_if(rKept.parsesByName, [](const auto& entry) { return entry.second.expired(); });
        if (rKept.parsesByName.size() >= kParsesByName)
            rKept.parsesByName.clear();
    }
    rKept.parsesByName.emplace(nHash, pIni);
    return pIni;
}

const std::shared_ptr<const IniText>& pEmptyProfile()
{
    static const auto* s_pEmpty = new std::shared_ptr<const IniText>(std::make_shared<IniText>(std::string()));
    return *s_pEmpty;
}

// The files a burst of reads has taken, by program path, while this
// process changed no file: what a read found, parse and error.
struct ReadBurst
{
    int nDepth = 0;
    struct Taken
    {
        std::shared_ptr<const IniText> pIni;
        DWORD dwError = ERROR_SUCCESS;
    };
    kv_winjournal::CTakenFiles<Taken> taken;
    // The parse of each file the burst read, by program path, kept also
    // when a change makes the burst read the file again: an open holds a
    // house's design files in its cache one after the other, and each hold
    // counts as a change, though the bytes are the same when it lets go.
    std::unordered_map<std::string, std::shared_ptr<const IniText>, PathTailHash> parses;
    void vClear()
    {
        taken.vClear();
        parses.clear();
    }
};
thread_local ReadBurst t_readBurst;
// The thread's burst and batch found once: each read asked for both, and a
// thread-local built at first use costs a call to find, each time.
constinit thread_local ReadBurst* t_pReadBurst __attribute__((tls_model("initial-exec"))) = nullptr;
ReadBurst& rReadBurst()
{
    if (!t_pReadBurst) [[unlikely]]
        t_pReadBurst = &t_readBurst;
    return *t_pReadBurst;
}

// The calls a write batch of this thread gathered, all for one file.
struct WriteBatch
{
    struct Call
    {
        std::string strSection;
        std::string strKey;
        std::string strValue;
        bool bKey = false;
        bool bValue = false;
    };
    int nDepth = 0;
    std::string strFile;
    std::vector<Call> calls;
    BOOL bResult = TRUE;
    DWORD dwError = ERROR_SUCCESS;
};
thread_local WriteBatch t_writeBatch;
constinit thread_local WriteBatch* t_pWriteBatch __attribute__((tls_model("initial-exec"))) = nullptr;
WriteBatch& rWriteBatch()
{
    if (!t_pWriteBatch) [[unlikely]]
        t_pWriteBatch = &t_writeBatch;
    return *t_pWriteBatch;
}

// A bound on what a burst holds: the design files of a large house.
constexpr size_t kBurstFiles = 4096;

// The room this thread reads settings files into, made at its first read:
// a string made for each read was filled with zeros first, which cost as
// much as the read. A thread that ends lets its room go; its reads after
// that (from static destructors at exit) read into a room of their own.
constinit thread_local std::string* t_pReadRoom __attribute__((tls_model("initial-exec"))) = nullptr;
constinit thread_local bool t_bReadRoomGone __attribute__((tls_model("initial-exec"))) = false;
struct ReadRoomOwner
{
    bool bMade = false;
    ~ReadRoomOwner()
    {
        delete t_pReadRoom;
        t_pReadRoom = nullptr;
        t_bReadRoomGone = true;
    }
};
thread_local ReadRoomOwner t_readRoomOwner;

std::string* pThreadReadRoom()
{
    if (t_pReadRoom || t_bReadRoomGone)
        return t_pReadRoom;
    t_readRoomOwner.bMade = true;
    t_pReadRoom = new std::string;
    return t_pReadRoom;
}

// A room grown for a file larger than any kept is not held on to.
void vLeaveReadRoom(std::string& strRoom)
{
    if (strRoom.size() > kLargestKeptProfile)
        std::string().swap(strRoom);
}

// pLast, a parse of the file read before, serves again where the file
// still has its bytes.
// bBurst: a read of the thread's read burst, which takes the burst's look
// at the file for its own.
std::shared_ptr<const IniText> LoadFromDisk(const std::string& strPath, DWORD& dwError,
                                            const std::shared_ptr<const IniText>& pLast = nullptr, bool bBurst = false);

void PutGathered();

// The parse of a file for a read. A missing or locked file reads as empty,
// with the last error telling which.
std::shared_ptr<const IniText> LoadForRead(LPCSTR lpFileName, DWORD& dwError)
{
    // A read after this thread's own gathered writes finds them.
    if (!rWriteBatch().calls.empty())
        PutGathered();
    dwError = ERROR_SUCCESS;
    if (!lpFileName) {
        dwError = ERROR_FILE_NOT_FOUND;
        return pEmptyProfile();
    }
    std::string strMade;
    const std::string_view strAsked = ProfilePathIn(lpFileName, strMade);
    ReadBurst& burst = rReadBurst();
    // Only a path from a drive's root names the same file all burst long.
    if (burst.nDepth == 0 || !kv_winjournal::bFromDriveRoot(strAsked))
        return LoadFromDisk(std::string(strAsked), dwError);
    // A change of one file leaves what the burst took of the others: a
    // project's own writes (its design programs' common file, one truss's
    // design file) would otherwise have every other file read again.
    if (const ReadBurst::Taken* pTaken = burst.taken.pFind(strAsked)) {
        dwError = pTaken->dwError;
        return pTaken->pIni;
    }
    const std::string strPath(strAsked);
    const ULONGLONG ullBefore = burst.taken.ullSeen();
    const auto itParse = burst.parses.find(strPath);
    std::shared_ptr<const IniText> pIni =
        LoadFromDisk(strPath, dwError, itParse != burst.parses.end() ? itParse->second : nullptr, true);
    // A locked file may be free at the next try; a change this process made
    // meanwhile (on another thread) may have come after the read.
    const bool bTake = dwError == ERROR_SUCCESS || dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND;
    if (bTake)
        burst.taken.vTake(strPath, ReadBurst::Taken {pIni, dwError}, ullBefore, kBurstFiles);
    if (dwError == ERROR_SUCCESS) {
        if (itParse != burst.parses.end())
            itParse->second = pIni;
        else if (burst.parses.size() < kBurstFiles)
            burst.parses.emplace(strPath, pIni);
    }
    return pIni;
}

std::shared_ptr<const IniText> LoadFromDisk(const std::string& strPath, DWORD& dwError,
                                            const std::shared_ptr<const IniText>& pLast, bool bBurst)
{
    dwError = ERROR_SUCCESS;
    // The conversion's own look at the file, where it made one, is the look
    // the kept parse is checked against.
    struct stat stNow;
    std::string strHost;
    DWORD dwLooked = ERROR_SUCCESS;
    int nStat = 0;
    bool bFolderThere = false;
    KeptProfiles& rKept = rKeptProfiles();
    // In a burst that looked at the file (an open asks whether each design
    // file is there before it reads it) the path is converted already. The
    // look itself may be older than the file: only a kept parse needs one,
    // made now; otherwise the open tells a missing file as a look would.
    if (bBurst && KvBurstLookAt(strPath, strHost, stNow, dwLooked)) {
        bool bKept = false;
        {
            std::lock_guard<std::mutex> lock(rKept.mutex);
            bKept = rKept.pFind(strHost) != nullptr;
        }
        nStat = bKept ? stat(strHost.c_str(), &stNow) : 1;
    } else {
        int iLooked = 0;
        strHost = KvToHostPath(strPath.c_str(), &stNow, iLooked, &bFolderThere);
        if (iLooked < 0) {
            nStat = -1;
            errno = -iLooked;
        } else if (iLooked == 0 || S_ISLNK(stNow.st_mode)) {
            nStat = stat(strHost.c_str(), &stNow);
        }
    }
    // A missing file is what most reads of a program's optional settings
    // meet: the open would only look for it by case a second time.
    if (nStat < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        dwError = KvErrorOfHostPath(errno, strHost, bFolderThere);
        vForgetKeptProfile(strHost);
        return pEmptyProfile();
    }
    std::shared_ptr<const IniText> pLastParse;
    if (nStat == 0) {
        std::lock_guard<std::mutex> lock(rKept.mutex);
        const auto itKept = rKept.byHost.find(strHost);
        if (itKept != rKept.byHost.end()) {
            KeptProfile& kept = *itKept->second;
            if (kept.bSameBytesOnly || !bSameVersion(kept.st, stNow)) {
                pLastParse = kept.pIni;
            } else {
                if (KvShareRefuses(kept.fd, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE)) {
                    dwError = ERROR_SHARING_VIOLATION;
                    return pEmptyProfile();
                }
                rKept.files.splice(rKept.files.end(), rKept.files, itKept->second);
                return kept.pIni;
            }
        }
    }
    struct timespec tBefore = {};
    clock_gettime(CLOCK_REALTIME, &tBefore);
    // The read a handle would make, on the path converted above.
    std::string strOwnRoom;
    std::string* pRoom = pThreadReadRoom();
    std::string& strRoom = pRoom ? *pRoom : strOwnRoom;
    size_t nRead = 0;
    struct stat stRead;
    const int fd = KvBeginSharedRead(strHost, strRoom, nRead, stRead, dwError);
    const std::string_view strBytes(strRoom.data(), nRead);
    if (fd < 0) {
        vLeaveReadRoom(strRoom);
        if (dwError != ERROR_SHARING_VIOLATION)
            vForgetKeptProfile(strHost);
        return pEmptyProfile();
    }
    std::shared_ptr<const IniText> pIni = pLastParse && pLastParse->m_strBytes == strBytes ? pLastParse
                                          : pLast && pLast->m_strBytes == strBytes         ? pLast
                                              : pParseOf(strHost, strBytes);
    vLeaveReadRoom(strRoom);
    const long long nChanged = std::max(nNanoseconds(stRead.st_mtim), nNanoseconds(stRead.st_ctim));
    // A parse larger than the whole keep (a file of a great many short
    // lines) is not kept: it would push out every other before going itself.
    const bool bSmall = S_ISREG(stRead.st_mode) && (size_t)stRead.st_size <= kLargestKeptProfile &&
                        pIni->nFootprint() <= kKeptProfileBytes;
    bool bKeep = bSmall && nChanged + kTrustedAgeNs <= nNanoseconds(tBefore);
    if (bKeep) {
        std::lock_guard<std::mutex> lock(rKept.mutex);
        const KeptProfile* pOld = rKept.pFind(strHost);
        bKeep = rKept.nDescriptors - (pOld && pOld->fd >= 0 ? 1 : 0) < kKeptDescriptors;
    }
    // The descriptor read, its share bytes let go, keeps the very version
    // read from giving its file number to another file.
    const int fdKept = KvEndSharedRead(fd, bKeep);
    std::lock_guard<std::mutex> lock(rKept.mutex);
    const auto itOld = rKept.byHost.find(strHost);
    if (fdKept < 0 && !bSmall) {
        if (itOld != rKept.byHost.end())
            rKept.vErase(itOld->second);
    } else {
        const size_t nBytes = pIni->nFootprint();
        // A file read again takes over the place its last read kept, moved
        // to the end: an open reads its design files again and again, and
        // making each place anew copied the path twice and made two nodes.
        if (itOld != rKept.byHost.end()) {
            KeptProfile& kept = *itOld->second;
            if (kept.fd >= 0) {
                close(kept.fd);
                --rKept.nDescriptors;
            }
            rKept.nBytes -= kept.nBytes;
            kept.st = stRead;
            kept.fd = fdKept;
            kept.pIni = pIni;
            kept.nBytes = nBytes;
            kept.bSameBytesOnly = fdKept < 0;
            rKept.files.splice(rKept.files.end(), rKept.files, itOld->second);
        } else {
            rKept.files.push_back({ strHost, stRead, fdKept, pIni, nBytes, fdKept < 0 });
            rKept.byHost.emplace(strHost, std::prev(rKept.files.end()));
        }
        rKept.nBytes += nBytes;
        if (fdKept >= 0)
            ++rKept.nDescriptors;
        while (rKept.nBytes > kKeptProfileBytes && !rKept.files.empty())
            rKept.vErase(rKept.files.begin());
    }
    return pIni;
}

// Copies a value: at most nSize - 1 characters and the zero.
DWORD CopyValue(std::string_view str, LPSTR lpBuffer, DWORD nSize)
{
    if (!lpBuffer || nSize == 0)
        return 0;
    DWORD n = (DWORD)std::min<size_t>(str.size(), nSize - 1);
    memcpy(lpBuffer, str.data(), n);
    lpBuffer[n] = 0;
    if (n < str.size())
        SetLastError(ERROR_MORE_DATA);
    return n;
}

// Copies a zero-separated list (each item with its zero) and the closing
// zero; a list that does not fit is cut to nSize - 2 characters and closed
// with two zeros.
// The list of section names differs: an empty one is a single zero, and a
// buffer it would fill exactly counts as too small.
DWORD CopyList(const std::vector<std::string>& items, LPSTR lpBuffer, DWORD nSize, bool bSectionNames = false)
{
    if (!lpBuffer || nSize == 0)
        return 0;
    std::string strList;
    for (const std::string& str : items) {
        strList += str;
        strList += '\0';
    }
    if (strList.size() + 1 < nSize || (strList.size() + 1 == nSize && (!bSectionNames || strList.empty()))) {
        memcpy(lpBuffer, strList.data(), strList.size());
        lpBuffer[strList.size()] = 0;
        // An empty list still ends with two zeros where there is room.
        if (strList.empty() && nSize >= 2 && !bSectionNames)
            lpBuffer[1] = 0;
        return (DWORD)strList.size();
    }
    if (nSize < 2) {
        lpBuffer[0] = 0;
        return 0;
    }
    memcpy(lpBuffer, strList.data(), nSize - 2);
    lpBuffer[nSize - 2] = 0;
    lpBuffer[nSize - 1] = 0;
    SetLastError(ERROR_MORE_DATA);
    return nSize - 2;
}

// Keys in the order of their first line, each once whatever its case. The
// keys seen are kept folded in a set: a section of thousands of keys (a
// design file's members, or a damaged file) would otherwise compare every
// key with every one before it.
class UniqueNames
{
public:
    void Add(std::string_view str)
    {
        std::string strFolded(str);
        for (char& ch : strFolded)
            ch = (char)KvCp1252ToUpper((unsigned char)ch);
        if (m_seen.insert(std::move(strFolded)).second)
            m_names.emplace_back(str);
    }
    std::vector<std::string> Take() { return std::move(m_names); }

private:
    std::vector<std::string> m_names;
    std::unordered_set<std::string> m_seen;
};

std::vector<std::string> IniText::MakeSectionNames() const
{
    std::vector<std::string> names;
    names.reserve(m_firstHeaders.size());
    for (int i = 0; i < (int)m_lines.size(); ++i)
        if (m_lines[i].kind == LineKind::Section && FindSection(m_lines[i].strName) == i)
            names.emplace_back(m_lines[i].strName);
    return names;
}

std::vector<std::string> KeyNames(const IniText& ini, int iHeader)
{
    UniqueNames keys;
    if (iHeader < 0)
        return keys.Take();
    // The end found once: a section of thousands of keys (a design file's
    // members) would otherwise be walked to its end for every key.
    const int iEnd = ini.SectionEnd(iHeader);
    for (int i = iHeader + 1; i < iEnd; ++i)
        if (ini.m_lines[i].kind == LineKind::Entry)
            keys.Add(ini.m_lines[i].strName);
    return keys.Take();
}

// The names of the sections (a null section) or the keys of a section.
DWORD CopyListing(const IniText& ini, LPCSTR lpAppName, LPSTR lpBuffer, DWORD nSize)
{
    if (!lpAppName)
        return CopyList(ini.SectionNameList(), lpBuffer, nSize, true);
    return CopyList(KeyNames(ini, ini.FindSection(TrimBlanks(lpAppName))), lpBuffer, nSize);
}

bool FindValue(const IniText& ini, LPCSTR lpAppName, LPCSTR lpKeyName, std::string_view& strValue)
{
    int iHeader = ini.FindSection(TrimBlanks(lpAppName));
    int iEntry = iHeader < 0 ? -1 : ini.FindEntry(iHeader, TrimBlanks(lpKeyName));
    if (iEntry < 0)
        return false;
    strValue = StripQuotes(ini.m_lines[iEntry].strValue);
    return true;
}

std::mutex& WriteLock()
{
    static std::mutex m;
    return m;
}

BOOL Fail(DWORD dwError)
{
    SetLastError(dwError);
    return FALSE;
}

bool WriteAllFd(int fd, const std::string& str)
{
    if (int nFault = KvWriteFaultHere()) {
        errno = nFault;
        return false;
    }
    size_t nDone = 0;
    while (nDone < str.size()) {
        ssize_t n = write(fd, str.data() + nDone, str.size() - nDone);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        nDone += (size_t)n;
    }
    return true;
}

// Puts new bytes in place of a file: a temporary file beside it, every
// write and the close checked, then renamed over the old one, which keeps
// its permissions. Nothing of the old file changes when a step fails.
BOOL ReplaceFileBytes(const std::string& strTarget, const std::string& strBytes, const struct stat* pOld)
{
    size_t nSlash = strTarget.find_last_of('/');
    std::string strFolder = nSlash == std::string::npos ? "." : strTarget.substr(0, nSlash == 0 ? 1 : nSlash);
    std::string strBase = nSlash == std::string::npos ? strTarget : strTarget.substr(nSlash + 1);
    static std::atomic<unsigned> s_nCounter{0};
    int fd = -1;
    std::string strTemp;
    for (int nTry = 0; fd < 0 && nTry < 100; ++nTry) {
        strTemp = strFolder + "/." + strBase + ".kvtmp" + std::to_string(getpid()) + "_" +
                  std::to_string(s_nCounter.fetch_add(1));
        fd = open(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return Fail(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : KvErrorFromErrno(errno));
    bool bOk = WriteAllFd(fd, strBytes);
    int nErrno = errno;
    if (bOk && pOld)
        fchmod(fd, pOld->st_mode & 07777);
    // The bytes reach the disk before the name does: a power cut after the
    // rename must find the new file whole, never an empty one in its place.
    if (bOk && fsync(fd) != 0) {
        bOk = false;
        nErrno = errno;
    }
    if (close(fd) != 0 && bOk) {
        bOk = false;
        nErrno = errno;
    }
    if (bOk && rename(strTemp.c_str(), strTarget.c_str()) != 0) {
        bOk = false;
        nErrno = errno;
    }
    if (!bOk) {
        unlink(strTemp.c_str());
        return Fail(KvErrorFromErrno(nErrno));
    }
    KvSyncFolderOf(strTarget);
    return TRUE;
}

// One read-change-write of a profile file, serialised between the threads
// of this process and held against other writers by denying them write
// access to the file for its duration.
template <class Edit>
BOOL EditProfile(LPCSTR lpFileName, Edit edit, bool bCreateEmpty = false)
{
    if (!lpFileName || !*lpFileName)
        return Fail(ERROR_INVALID_PARAMETER);
    std::lock_guard<std::mutex> lock(WriteLock());
    std::string strPath = ProfilePath(lpFileName);
    struct stat stLooked;
    int iLooked = 0;
    bool bFolderThere = false;
    std::string strHost = KvToHostPath(strPath.c_str(), &stLooked, iLooked, &bFolderThere);
    HANDLE h = INVALID_HANDLE_VALUE;
    std::string strBytes;
    struct stat stOld;
    bool bExists = false;
    // A file the conversion has just found missing, in a folder that is
    // there, is what the open would find: the first write of a settings
    // file would look for it by case twice over.
    bool bMissing = iLooked == -ENOENT && bFolderThere;
    for (int nTry = 0; nTry < 10 && !bExists && !bMissing; ++nTry) {
        h = CreateFile(strPath.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                       nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            if (GetLastError() != ERROR_FILE_NOT_FOUND)
                return FALSE;
            bMissing = true;
            break;
        }
        // Another writer may have replaced the file between our open and
        // our share test: then ours is the old file, and we start again.
        struct stat stNow;
        int fd = KvHandleObject(h)->iHostFileDescriptor();
        if (fstat(fd, &stOld) == 0 && stat(strHost.c_str(), &stNow) == 0 && stNow.st_ino == stOld.st_ino &&
            stNow.st_dev == stOld.st_dev) {
            bExists = true;
            continue;
        }
        CloseHandle(h);
        h = INVALID_HANDLE_VALUE;
    }
    if (!bExists && !bMissing)
        return Fail(ERROR_SHARING_VIOLATION);
    if (bExists && !ReadAll(h, strBytes)) {
        DWORD dwError = GetLastError();
        CloseHandle(h);
        return Fail(dwError);
    }
    IniText ini(strBytes);
    edit(ini);
    BOOL bOk = TRUE;
    // A deletion in a missing file still leaves the (empty) file, as on Windows.
    if (bExists ? ini.m_strBytes != strBytes : (!ini.m_strBytes.empty() || bCreateEmpty)) {
        // A link keeps pointing at the file it named.
        std::string strTarget = strHost;
        if (char* pszReal = bExists ? realpath(strHost.c_str(), nullptr) : nullptr) {
            strTarget = pszReal;
            free(pszReal);
        }
        bOk = ReplaceFileBytes(strTarget, ini.m_strBytes, bExists ? &stOld : nullptr);
        vForgetKeptProfile(strHost);
        KvNoteOwnChange(lpFileName);
    }
    DWORD dwError = GetLastError();
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
    SetLastError(bOk ? ERROR_SUCCESS : dwError);
    return bOk;
}

void DeleteSections(IniText& ini, std::string_view strSection)
{
    for (int iHeader; (iHeader = ini.FindSection(strSection)) >= 0;) {
        int iEnd = ini.SectionEnd(iHeader);
        size_t nTo = iEnd < (int)ini.m_lines.size() ? ini.m_lines[iEnd].nStart : ini.m_strBytes.size();
        ini.Replace(ini.m_lines[iHeader].nStart, nTo, std::string());
    }
}

void SetEntry(IniText& ini, std::string_view strSection, std::string_view strKey, std::string_view strValue)
{
    int iHeader = ini.FindSection(strSection);
    if (iHeader < 0) {
        ini.AppendSection(strSection, std::string(strKey) + "=" + std::string(strValue) + "\r\n");
        return;
    }
    int iEntry = ini.FindEntry(iHeader, strKey);
    if (iEntry >= 0) {
        // The key keeps the spelling it has in the file.
        const IniLine& line = ini.m_lines[iEntry];
        ini.Replace(line.nStart, line.nEnd, std::string(line.strName) + "=" + std::string(strValue));
        return;
    }
    int iLast = ini.LastEntry(iHeader);
    ini.InsertAfter(iLast >= 0 ? iLast : iHeader, std::string(strKey) + "=" + std::string(strValue) + "\r\n");
}

void DeleteEntry(IniText& ini, std::string_view strSection, std::string_view strKey)
{
    int iHeader = ini.FindSection(strSection);
    if (iHeader < 0)
        return;
    for (int iEntry; (iEntry = ini.FindEntry(iHeader, strKey)) >= 0;)
        ini.Replace(ini.m_lines[iEntry].nStart, ini.m_lines[iEntry].nNext, std::string());
}

void SetSection(IniText& ini, std::string_view strSection, const std::string& strLines)
{
    int iHeader = ini.FindSection(strSection);
    if (iHeader < 0) {
        ini.AppendSection(strSection, strLines);
        return;
    }
    // The old keys and what stands between them make way for the new lines;
    // blank lines and comments after the last key stay.
    int iLast = ini.LastEntry(iHeader);
    if (iLast >= 0) {
        ini.Replace(ini.m_lines[iHeader + 1].nStart, ini.m_lines[iLast].nNext, std::string());
        iHeader = ini.FindSection(strSection);
    }
    ini.InsertAfter(iHeader, strLines);
}

void ApplyCall(IniText& ini, const WriteBatch::Call& call)
{
    if (!call.bKey)
        DeleteSections(ini, call.strSection);
    else if (!call.bValue)
        DeleteEntry(ini, call.strSection, call.strKey);
    else
        SetEntry(ini, call.strSection, call.strKey, call.strValue);
}

// Puts what the batch gathered into its file: the bytes the calls one by
// one would have left, in one rewrite.
void PutGathered()
{
    WriteBatch& batch = rWriteBatch();
    if (batch.calls.empty())
        return;
    std::vector<WriteBatch::Call> calls;
    calls.swap(batch.calls);
    const bool bCreateEmpty =
        std::any_of(calls.begin(), calls.end(), [](const WriteBatch::Call& call) { return !call.bKey || !call.bValue; });
    if (!EditProfile(batch.strFile.c_str(), [&](IniText& ini) {
            for (const WriteBatch::Call& call : calls)
                ApplyCall(ini, call);
        }, bCreateEmpty) && batch.bResult) {
        batch.bResult = FALSE;
        batch.dwError = GetLastError();
    }
}

} // namespace kv_winprofile

KvProfileWriteBatch::KvProfileWriteBatch()
{
    kv_winprofile::WriteBatch& batch = kv_winprofile::rWriteBatch();
    if (batch.nDepth++ == 0) {
        batch.bResult = TRUE;
        batch.dwError = ERROR_SUCCESS;
    }
}

KvProfileWriteBatch::~KvProfileWriteBatch()
{
    if (!m_bEnded)
        bEnd();
}

BOOL KvProfileWriteBatch::bEnd()
{
    kv_winprofile::WriteBatch& batch = kv_winprofile::rWriteBatch();
    if (m_bEnded)
        return batch.bResult;
    m_bEnded = true;
    if (--batch.nDepth > 0)
        return TRUE;
    kv_winprofile::PutGathered();
    SetLastError(batch.dwError);
    return batch.bResult;
}

KvProfileReadBurst::KvProfileReadBurst()
{
    if (kv_winprofile::rReadBurst().nDepth++ == 0)
        kv_winprofile::rReadBurst().vClear();
    KvBeginLookBurst();
}

KvProfileReadBurst::~KvProfileReadBurst()
{
    KvEndLookBurst();
    kv_winprofile::ReadBurst& burst = kv_winprofile::rReadBurst();
    if (--burst.nDepth == 0)
        burst.vClear();
}

DWORD KvProfileListing(const std::string& strBytes, std::shared_ptr<const void>& pParse, LPCSTR lpAppName,
                       LPSTR lpReturnedString, DWORD nSize)
{
    auto pIni = std::static_pointer_cast<const kv_winprofile::IniText>(pParse);
    if (pIni == nullptr || pIni->m_strBytes != strBytes) {
        pIni = std::make_shared<const kv_winprofile::IniText>(strBytes);
        pParse = pIni;
    }
    SetLastError(ERROR_SUCCESS);
    return kv_winprofile::CopyListing(*pIni, lpAppName, lpReturnedString, nSize);
}

std::shared_ptr<const void> KvProfileVersion(LPCSTR lpFileName)
{
    DWORD dwError;
    std::shared_ptr<const kv_winprofile::IniText> pIni = kv_winprofile::LoadForRead(lpFileName, dwError);
    // A locked file reads as empty for now only.
    if (dwError != ERROR_SUCCESS && dwError != ERROR_FILE_NOT_FOUND && dwError != ERROR_PATH_NOT_FOUND)
        return nullptr;
    return pIni;
}

DWORD GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                              DWORD nSize, LPCSTR lpFileName)
{
    DWORD dwError;
    const std::shared_ptr<const kv_winprofile::IniText> pIni = kv_winprofile::LoadForRead(lpFileName, dwError);
    const kv_winprofile::IniText& ini = *pIni;
    SetLastError(dwError);
    if (!lpAppName || !lpKeyName)
        return kv_winprofile::CopyListing(ini, lpAppName, lpReturnedString, nSize);
    std::string_view strValue;
    if (kv_winprofile::FindValue(ini, lpAppName, lpKeyName, strValue))
        return kv_winprofile::CopyValue(strValue, lpReturnedString, nSize);
    if (dwError == ERROR_SUCCESS)
        SetLastError(ERROR_FILE_NOT_FOUND);
    std::string_view strDefault = lpDefault ? lpDefault : "";
    while (!strDefault.empty() && strDefault.back() == ' ')
        strDefault.remove_suffix(1);
    return kv_winprofile::CopyValue(strDefault, lpReturnedString, nSize);
}

UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName)
{
    if (!lpAppName || !lpKeyName)
        return (UINT)nDefault;
    DWORD dwError;
    const std::shared_ptr<const kv_winprofile::IniText> pIni = kv_winprofile::LoadForRead(lpFileName, dwError);
    const kv_winprofile::IniText& ini = *pIni;
    SetLastError(dwError);
    std::string_view strValue;
    if (!kv_winprofile::FindValue(ini, lpAppName, lpKeyName, strValue) || strValue.empty())
        return (UINT)nDefault;
    size_t i = 0;
    while (i < strValue.size() && kv_winprofile::IsBlank(strValue[i]))
        ++i;
    bool bNegative = false;
    if (i < strValue.size() && (strValue[i] == '-' || strValue[i] == '+'))
        bNegative = strValue[i++] == '-';
    unsigned nBase = 10;
    if (i + 1 < strValue.size() && strValue[i] == '0' && (strValue[i + 1] == 'x' || strValue[i + 1] == 'X')) {
        nBase = 16;
        i += 2;
    }
    // Digits beyond 32 bits wrap around, as the Windows conversion does.
    UINT u = 0;
    for (; i < strValue.size(); ++i) {
        char ch = strValue[i];
        unsigned nDigit = ch >= '0' && ch <= '9'   ? (unsigned)(ch - '0')
                          : ch >= 'a' && ch <= 'f' ? (unsigned)(ch - 'a' + 10)
                          : ch >= 'A' && ch <= 'F' ? (unsigned)(ch - 'A' + 10)
                                                   : 99u;
        if (nDigit >= nBase)
            break;
        u = u * nBase + nDigit;
    }
    return bNegative ? (UINT)(0u - u) : u;
}

DWORD GetPrivateProfileSection(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName)
{
    if (!lpAppName || !lpReturnedString) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    DWORD dwError;
    const std::shared_ptr<const kv_winprofile::IniText> pIni = kv_winprofile::LoadForRead(lpFileName, dwError);
    const kv_winprofile::IniText& ini = *pIni;
    SetLastError(dwError);
    std::vector<std::string> lines;
    int iHeader = lpAppName ? ini.FindSection(kv_winprofile::TrimBlanks(lpAppName)) : -1;
    if (iHeader >= 0) {
        const int iEnd = ini.SectionEnd(iHeader);
        for (int i = iHeader + 1; i < iEnd; ++i) {
            const kv_winprofile::IniLine& line = ini.m_lines[i];
            if (line.kind == kv_winprofile::LineKind::Entry)
                lines.push_back(std::string(line.strName) + "=" + std::string(line.strValue));
            else if (line.kind == kv_winprofile::LineKind::Other) {
                // A line without a key, such as a bare name or "=value",
                // is part of the section as it stands.
                std::string_view text =
                    kv_winprofile::TrimBlanks(std::string_view(ini.m_strBytes).substr(line.nStart, line.nEnd - line.nStart));
                if (!text.empty())
                    lines.emplace_back(text);
            }
        }
    }
    return kv_winprofile::CopyList(lines, lpReturnedString, nSize);
}

DWORD GetPrivateProfileSectionNames(LPSTR lpszReturnBuffer, DWORD nSize, LPCSTR lpFileName)
{
    return GetPrivateProfileString(nullptr, nullptr, nullptr, lpszReturnBuffer, nSize, lpFileName);
}

BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName)
{
    kv_winprofile::WriteBatch& batch = kv_winprofile::rWriteBatch();
    if (!lpAppName) {
        // The call Windows programs make to flush the profile cache; only a
        // write batch holds writes back, every other write is on disk when
        // it returns.
        if (!lpKeyName && !lpString) {
            kv_winprofile::PutGathered();
            return TRUE;
        }
        // Windows answers a key or value without a section so.
        return kv_winprofile::Fail(ERROR_FILE_NOT_FOUND);
    }
    kv_winprofile::WriteBatch::Call call;
    call.strSection = kv_winprofile::TrimBlanks(lpAppName);
    call.bKey = lpKeyName != nullptr;
    call.bValue = lpString != nullptr;
    if (call.bKey)
        call.strKey = kv_winprofile::TrimBlanks(lpKeyName);
    if (call.bKey && call.bValue)
        call.strValue = lpString;
    if (batch.nDepth > 0 && lpFileName && *lpFileName) {
        if (batch.strFile != lpFileName)
            kv_winprofile::PutGathered();
        batch.strFile = lpFileName;
        batch.calls.push_back(std::move(call));
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    }
    return kv_winprofile::EditProfile(lpFileName, [&](kv_winprofile::IniText& ini) { kv_winprofile::ApplyCall(ini, call); },
                                      !call.bKey || !call.bValue);
}

BOOL WritePrivateProfileSection(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName)
{
    if (!lpAppName)
        return kv_winprofile::Fail(ERROR_INVALID_PARAMETER);
    // Writes gathered before come first, as they were made first.
    kv_winprofile::PutGathered();
    std::string strSection(kv_winprofile::TrimBlanks(lpAppName));
    std::string strLines;
    for (const char* p = lpString; p && *p; p += strlen(p) + 1) {
        strLines += p;
        strLines += "\r\n";
    }
    return kv_winprofile::EditProfile(lpFileName, [&](kv_winprofile::IniText& ini) {
        if (!lpString)
            kv_winprofile::DeleteSections(ini, strSection);
        else
            kv_winprofile::SetSection(ini, strSection, strLines);
    });
}

DWORD GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString, DWORD nSize)
{
    return GetPrivateProfileString(lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize, "C:\\Windows\\win.ini");
}
