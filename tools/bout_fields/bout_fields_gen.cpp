// Writes the list of every field of the bout's records, read from the header
// that declares them: for each record a macro BOUT_FIELDS_<Record>(F) that
// applies F(Record, member) to its fields in order. The bout's field names
// (bout/bout_fields.cpp) come from it, so they never drift from the records.
// A base record's fields (FighterInput, FighterSelection) are listed as the
// derived record's (Fighter).
//
// Usage: bout_fields_gen battle_state.h out.inc
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

std::string Trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// The declarators of a declaration line, split at the commas outside any
// brackets: "int x = 0, y = 0;" gives "int x = 0" and " y = 0".
std::vector<std::string> Declarators(const std::string& line) {
    std::vector<std::string> parts;
    std::string part;
    int depth = 0;
    for (char c : line) {
        if (c == '(' || c == '[' || c == '{' || c == '<') ++depth;
        if (c == ')' || c == ']' || c == '}' || c == '>') --depth;
        if (c == ',' && depth == 0) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// The declared name: the last identifier before an initializer or extent.
std::string NameOf(const std::string& declarator) {
    std::string head = declarator.substr(0, declarator.find_first_of("=[{;"));
    head = Trim(head);
    std::size_t start = head.size();
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(head[start - 1])) || head[start - 1] == '_')) --start;
    return head.substr(start);
}

bool IsMemberLine(const std::string& line) {
    if (line.empty()) return false;
    for (const char* skip : {"using ", "static", "constexpr", "bool operator", "//", "#", "}", "{", "public", "private"})
        if (line.rfind(skip, 0) == 0) return false;
    const std::size_t paren = line.find('(');
    const std::size_t equals = line.find('=');
    if (paren != std::string::npos && (equals == std::string::npos || paren < equals)) return false;  // a function
    return std::isalpha(static_cast<unsigned char>(line[0])) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bout_fields_gen battle_state.h out.inc\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "bout_fields_gen: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::map<std::string, std::string> listedAs = {{"FighterInput", "Fighter"}, {"FighterSelection", "Fighter"}};
    std::map<std::string, std::string> lists;  // by record, its F(...) lines
    std::vector<std::string> order;
    std::string record;
    std::string raw;
    while (std::getline(in, raw)) {
        if (raw.rfind("struct ", 0) == 0 && raw.find('{') != std::string::npos) {
            record = NameOf(raw.substr(7, raw.find_first_of(" :{", 7) - 7) + ";");
            continue;
        }
        if (raw.rfind("};", 0) == 0) {
            record.clear();
            continue;
        }
        if (record.empty() || raw.empty() || !std::isspace(static_cast<unsigned char>(raw[0]))) continue;
        // Only lines at the record's own indent declare its members.
        if (raw.rfind("    ", 0) != 0 || std::isspace(static_cast<unsigned char>(raw[4]))) continue;
        std::string line = Trim(raw.substr(0, raw.find("//")));
        if (!IsMemberLine(line)) continue;
        const auto mapped = listedAs.find(record);
        const std::string& as = mapped == listedAs.end() ? record : mapped->second;
        if (lists.find(as) == lists.end()) order.push_back(as);
        for (const std::string& declarator : Declarators(line)) {
            const std::string name = NameOf(declarator);
            if (!name.empty()) lists[as] += " \\\n    F(" + as + ", " + name + ")";
        }
    }
    std::string out = "// Written by bout_fields_gen from battle_state.h; do not edit.\n";
    for (const std::string& name : order) out += "#define BOUT_FIELDS_" + name + "(F)" + lists[name] + "\n";
    std::ofstream file(argv[2]);
    file << out;
    return file ? 0 : 1;
}
