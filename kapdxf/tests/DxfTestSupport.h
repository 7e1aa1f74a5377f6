// Helpers of the DXF writer tests: reading a written file back as groups and
// finding its items.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kvdxftest {

typedef std::pair<int, std::string> Group;
typedef std::vector<Group> Groups;

// The groups of DXF text with CR LF line ends (a line end of another kind
// fails the calling test).
Groups groupsOf(const std::string& strBytes);
// The groups of the item whose group 0 is at nIndex, up to the next group 0.
Groups itemAt(const Groups& groups, size_t nIndex);
// Index of the n-th (from 0) group (0, strWord), or npos.
size_t nFindItem(const Groups& groups, const std::string& strWord, int nOccurrence = 0, size_t nFrom = 0);
// The groups of the named section, without its SECTION and ENDSEC.
Groups sectionOf(const Groups& groups, const std::string& strName);
// Entries of the named symbol table in a TABLES section: each entry's name.
std::vector<std::string> tableNames(const Groups& groups, const std::string& strTable);
// The value of group nCode of header variable strName, or "" when absent.
std::string headerValue(const Groups& groups, const std::string& strName, int nCode);
// Groups as "code value" lines, for readable failure output.
std::string textOf(const Groups& groups);

} // namespace kvdxftest
