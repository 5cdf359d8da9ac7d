/*
 * Keeps drive labels in a text file in the user's config folder, one line per drive of the form
 * "label", tab, host root, tab, label, with backslash, tab and newline escaped. StoreLabel reads
 * every non-empty line, drops an earlier label for the same root, appends the new one and rewrites
 * the whole file in one atomic replace. Lines of other kinds pass through unchanged.
 * ApplyStoredLabels reads the lines back onto the drive table.
 */
#include "drive_config_file.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include <sys/stat.h>

#include "atomic_file.h"
#include "host_path.h"

namespace {

std::string ConfigFolder()
{
    // XDG_CONFIG_HOME counts only when it is absolute; otherwise HOME is used, and /tmp when HOME
    // is unset or empty.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return std::string(config) + "/tarnwick";
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : "/tmp") + "/.config/tarnwick";
}

std::string ConfigFile()
{
    return ConfigFolder() + "/drives";
}

std::string Escape(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string Unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end is kept as it is, and any other escaped character stands for
        // itself, so an escaped backslash gives one backslash.
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string> ReadConfigLines()
{
    std::vector<std::string> lines;
    std::ifstream in(ConfigFile());
    std::string line;
    while (std::getline(in, line))
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

bool SplitLabelLine(const std::string& line, std::string& hostRoot, std::string& label)
{
    if (line.rfind("label\t", 0) != 0)
        return false;
    // The search starts past the "label" prefix and its tab; since stored tabs are escaped, the
    // first raw tab ends the root.
    const std::size_t tab = line.find('\t', 6);
    if (tab == std::string::npos)
        return false;
    hostRoot = Unescape(std::string_view(line).substr(6, tab - 6));
    label = Unescape(std::string_view(line).substr(tab + 1));
    return true;
}

bool WriteConfigLines(const std::vector<std::string>& lines)
{
    const std::string folder = ConfigFolder();
    std::string partial;
    // Creates each level in turn: "/home/u/.config/tarnwick" makes /home, /home/u and so on. The
    // last pass, with slash at npos, makes the whole folder.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        partial = folder.substr(0, slash);
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    return ReplaceFileAtomically(ConfigFile(), text, 0600) != FALSE;
}

} // namespace

void ApplyStoredLabels(std::vector<Drive>& drives)
{
    for (const std::string& line : ReadConfigLines()) {
        std::string hostRoot, label;
        if (!SplitLabelLine(line, hostRoot, label))
            continue;
        for (Drive& drive : drives)
            if (drive.hostRoot == hostRoot)
                drive.label = Utf8ToUtf16(label);
    }
}

bool StoreLabel(const std::string& hostRoot, std::string_view label)
{
    std::vector<std::string> lines = ReadConfigLines();
    std::erase_if(lines, [&](const std::string& line) {
        std::string storedRoot, old;
        return SplitLabelLine(line, storedRoot, old) && storedRoot == hostRoot;
    });
    lines.push_back("label\t" + Escape(hostRoot) + "\t" + Escape(label));
    return WriteConfigLines(lines);
}
