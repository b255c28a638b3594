/*
 * Turns the argument list into CommandLine options in one pass from left to right. An argument
 * starting with "--" is split at its first '='. It is then matched against the flags that take no
 * value, and then against the options that take one, either from the inline part or from the next
 * argument. The first problem ends parsing with its message in error. Checks across options run
 * only after every argument is read.
 */
#include "gui/command_line.h"

#include <cctype>
#include <cmath>

#include "platform/time_of_day_text.h"

namespace {

// Compares the last tail.size() bytes after tolower, so ".PNG" matches ".png"; multibyte
// characters compare byte by byte.
bool endsWithNoCase(const std::string& s, const std::string& tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) !=
        std::tolower(static_cast<unsigned char>(tail[i])))
      return false;
  return true;
}

// Accepts only text that stod reads in full as a finite number above zero: "2.5" gives 2.5, while
// "2s", "inf", "0" and "-1" give nothing.
std::optional<double> seconds(const std::string& s) {
  if (s.empty()) return std::nullopt;
  std::size_t used = 0;
  double v = 0;
  // stod throws both for text with no number and for a value out of range; either one counts as no
  // number.
  try {
    v = std::stod(s, &used);
  } catch (...) {
    return std::nullopt;
  }
  if (used != s.size() || !std::isfinite(v) || v <= 0) return std::nullopt;
  return v;
}

}  // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult r;
  // Stores the message and returns a copy of r, so a failing result also carries the options read
  // before the failure.
  auto fail = [&r](std::string message) {
    r.error = std::move(message);
    return r;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i];
    std::optional<std::string> inlineValue;
    // Only long options are split, so "-h=x" stays whole and fails as an unknown option. "--data="
    // gives an empty value, which the value checks below reject.
    if (const auto eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = option.substr(eq + 1);
      option.resize(eq);
    }
    // --help and --version never look at an inline value, so "--help=x" counts as --help.
    if (option == "--help" || option == "-h") {
      r.options.help = true;
      continue;
    }
    if (option == "--version") {
      r.options.version = true;
      continue;
    }
    if (option == "--force" || option == "--list") {
      if (inlineValue) return fail(option + " takes no value");
      (option == "--force" ? r.options.force : r.options.list) = true;
      continue;
    }
    if (option == "--fullscreen") {
      if (inlineValue) return fail("--fullscreen takes no value");
      r.options.fullScreen = true;
      continue;
    }
    if (option == "--watch") {
      if (inlineValue) return fail("--watch takes no value");
      r.options.watch = true;
      continue;
    }
    if (option == "--last-station") {
      if (inlineValue) return fail("--last-station takes no value");
      r.options.lastStation = true;
      continue;
    }
    const bool takesValue = option == "--autostart" || option == "--data" ||
                            option == "--station" || option == "--at" || option == "--snapshot" ||
                            option == "--quit-after" || option == "--install" ||
                            option == "--uninstall";
    if (!takesValue) {
      // None of the arguments is positional: a word with '-' is an unknown option, and any other
      // word is a stray.
      if (option.rfind("-", 0) == 0) return fail("unknown option " + option);
      return fail("unexpected argument \"" + option + "\"");
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else {
      // A value-taking option as the last argument fails here. Otherwise the next argument becomes
      // its value even when it starts with '-', and ++i keeps it from being read as an option.
      if (i + 1 >= args.size()) return fail(option + " needs a value");
      value = args[++i];
    }
    // A repeated option overwrites the earlier one: "--station A --station B" leaves B.
    if (option == "--autostart") {
      if (value != "on" && value != "off")
        return fail("--autostart wants on or off, not \"" + value + "\"");
      r.options.autostart = value == "on";
    } else if (option == "--data") {
      if (value.empty()) return fail("--data needs a folder");
      r.options.data = value;
    } else if (option == "--station") {
      if (value.empty()) return fail("--station needs a station name");
      r.options.station = value;
    } else if (option == "--install" || option == "--uninstall") {
      if (value.empty()) return fail(option + " needs a pack");
      (option == "--install" ? r.options.install : r.options.uninstall) = value;
    } else if (option == "--at") {
      r.options.atMsOfDay = parseTimeOfDay(value);
      if (!r.options.atMsOfDay)
        return fail("--at wants a time of day HH:MM or HH:MM:SS, not \"" + value + "\"");
    } else if (option == "--snapshot") {
      // Needs at least one character before ".png": "x.png" passes, while ".png" alone fails on
      // its size of 4.
      if (!endsWithNoCase(value, ".png") || value.size() <= 4)
        return fail("--snapshot wants a file ending in .png, not \"" + value + "\"");
      r.options.snapshot = value;
    } else {
      // Only --quit-after of the value-taking options is left to reach this branch.
      r.options.quitAfterSeconds = seconds(value);
      if (!r.options.quitAfterSeconds)
        return fail("--quit-after wants a number of seconds above 0, not \"" + value + "\"");
    }
  }
  // These run after the loop, so the order does not matter: "--quit-after 5 --snapshot a.png"
  // passes.
  if (r.options.force && !r.options.install) return fail("--force goes with --install FILE");
  if (r.options.snapshot && !r.options.quitAfterSeconds)
    return fail(
        "--snapshot needs --quit-after SECONDS: the picture is taken when the program ends");
  return r;
}

std::string usageText() {
  return "usage: tovarek2 [--data DIR] [--station NAME] [--at HH:MM[:SS]] [--fullscreen]\n"
         "                [--watch] [--last-station] [--autostart on|off]\n"
         "                [--snapshot FILE.png --quit-after SECONDS] [--help] [--version]\n"
         "  --data DIR          the program folder holding 駅ファイル, 駅素材 and 駅サウンド\n"
         "  --station NAME      load the station file NAME (.CSV added if missing) at once\n"
         "  --at HH:MM[:SS]     start the station clock at this time of day\n"
         "  --fullscreen        show the station filling the screen (F11 switches back)\n"
         "  --watch             reload the station within a second of a save to any of its files\n"
         "  --last-station      board the station boarded last at once\n"
         "  --autostart on|off  start (or stop starting) at login, boarding the last station\n"
         "                      fullscreen: ~/.config/autostart/tovarek2.desktop\n"
         "  --snapshot FILE.png save the main window's inside when --quit-after ends the run\n"
         "  --quit-after S      end the program after S seconds\n"
         "       tovarek2 --install FILE [--force] | --uninstall NAME | --list\n"
         "  --install FILE      install the station pack FILE (.zip, .lzh, .7z, .tar.*, or a\n"
         "                      folder) in ~/.local/share/Tovarek２/packs/NAME/; --force\n"
         "                      installs it even when none of its stations loads\n"
         "  --uninstall NAME    remove the installed pack NAME\n"
         "  --list              print every program folder and its stations\n";
}
