/*
 * Turns the program's arguments into one CommandLine that says which action to take and with which
 * settings, and holds the texts for help and version. A Parser walks the arguments once: each is
 * either kept as an operand or looked up in the option tables and applied. Help, version and the
 * first error end the walk at once through Finish, which sets done_; otherwise the action is
 * chosen at the end, from the number of operands and the options seen. Errors are not thrown but
 * stored as a finished message beside the usage-error action.
 */
#include "command_line.h"

#include <array>
#include <cstddef>
#include <optional>

#include "numtext/format.h"
#include "numtext/parse.h"

namespace quadratic {
namespace {

// Stands in when the digits option gets an empty value, as in --digits=. The help text below
// writes the same 2 out.
constexpr int kDefaultFractionDigits = 2;

// Both tables map to these values, so -c and --complex reach the same case in Apply.
enum class Option { kHelp, kVersion, kDigits, kComplex, kFormat, kBatch };

struct LongOption {
  std::string_view name;
  Option option;
  bool takes_value;
};

// Names stand without their dashes, because Parse cuts those off before the lookup. The array's
// size is deduced from the entries.
constexpr std::array kLongOptions{
    LongOption{"batch", Option::kBatch, false},  LongOption{"complex", Option::kComplex, false},
    LongOption{"digits", Option::kDigits, true}, LongOption{"format", Option::kFormat, true},
    LongOption{"help", Option::kHelp, false},    LongOption{"version", Option::kVersion, false},
};

struct ShortOption {
  char letter;
  Option option;
  bool takes_value;
};

constexpr std::array kShortOptions{
    ShortOption{'c', Option::kComplex, false},
    ShortOption{'d', Option::kDigits, true},
    ShortOption{'h', Option::kHelp, false},
};

std::string UsageError(const std::string& what) {
  return "quadratic: " + what + "; see 'quadratic --help'\n";
}

// The long option that `name` is, or that it is the only one to begin; an
// abbreviation that fits more than one is none.
const LongOption* FindLongOption(std::string_view name) {
  // With the present table --f gives "format", since no other name begins with f. A second fitting
  // name makes the abbreviation ambiguous and ends the search. The test for an empty name is
  // needed because every string starts with the empty one, as for the argument "--=x".
  const LongOption* found = nullptr;
  for (const LongOption& option : kLongOptions) {
    if (option.name == name) return &option;
    if (!name.empty() && option.name.starts_with(name)) {
      if (found != nullptr) return nullptr;
      found = &option;
    }
  }
  return found;
}

const ShortOption* FindShortOption(char letter) {
  for (const ShortOption& option : kShortOptions) {
    if (option.letter == letter) return &option;
  }
  return nullptr;
}

// Reads the arguments in order, as getopt_long does with permutation.
class Parser {
 public:
  explicit Parser(const std::vector<std::string_view>& arguments) : arguments_(arguments) {}

  CommandLine Parse() {
    bool options_ended = false;
    // The loop has no step of its own: whoever takes an argument advances next_, here or in the
    // readers below when an option takes the following argument as its value. That keeps a value
    // from being read again as an operand.
    for (next_ = 0; next_ < arguments_.size() && !done_;) {
      const std::string_view argument = arguments_[next_++];
      // After "--" this first test sends everything to the operands, so a later "--batch" is then
      // an operand and not an option.
      if (options_ended || !IsOption(argument)) {
        command_.operands.emplace_back(argument);
      } else if (argument == "--") {
        options_ended = true;
      } else if (argument.starts_with("--")) {
        ReadLongOption(argument.substr(2));
      } else {
        ReadShortOptions(argument.substr(1));
      }
    }
    // Help, version and errors have already set their action, which the operand count must not
    // overwrite: "--help 1 2" stays a request for help.
    if (!done_) ChooseAction();
    return command_;
  }

 private:
  // "-" is an operand (standard input), and so is a negative number.
  static bool IsOption(std::string_view argument) {
    // A text that ParseReal accepts (status 0) is no option, so -1.5 stays a coefficient while -c
    // is looked up. The test on the length lets a lone "-" through as an operand. An option letter
    // that was a digit could not be reached.
    return argument.size() > 1 && argument[0] == '-' && ParseReal(argument).status != 0;
  }

  void ReadLongOption(std::string_view text) {
    // The split is at the first '='; further ones stay in the value. Without any, find gives npos
    // and substr takes the whole text as the name.
    const std::size_t equals = text.find('=');
    const std::string_view name = text.substr(0, equals);
    const LongOption* option = FindLongOption(name);
    if (option == nullptr) return Refuse("unrecognised option '--" + Shown(name) + "'");
    // Messages use the full name from the table, even when an abbreviation was typed.
    const std::string full = "--" + std::string(option->name);
    if (!option->takes_value) {
      if (equals != std::string_view::npos) return Refuse("option '" + full + "' takes no value");
      return Apply(option->option, full, {});
    }
    if (equals != std::string_view::npos)
      return Apply(option->option, full, text.substr(equals + 1));
    // The next argument is taken whatever it looks like: in "--digits --batch" the value is
    // "--batch", which ReadDigits then refuses.
    if (next_ == arguments_.size()) return Refuse("option '" + full + "' needs a value");
    Apply(option->option, full, arguments_[next_++]);
  }

  // -cd3: each letter an option, until one that takes a value takes the
  // rest of the argument, or the next argument when nothing is left.
  void ReadShortOptions(std::string_view letters) {
    // The test of done_ stops at a letter that ended the parse: in -hx the x is never looked at.
    for (std::size_t i = 0; i < letters.size() && !done_; ++i) {
      const ShortOption* option = FindShortOption(letters[i]);
      if (option == nullptr) {
        return Refuse("unrecognised option '-" + Shown(letters.substr(i, 1)) + "'");
      }
      const std::string name = std::string("-") + option->letter;
      if (!option->takes_value) {
        Apply(option->option, name, {});
        continue;
      }
      // In -cd3 the c is applied first, then d takes "3"; in "-cd 3" nothing follows the d, so the
      // next argument is its value.
      if (i + 1 < letters.size()) return Apply(option->option, name, letters.substr(i + 1));
      if (next_ == arguments_.size()) return Refuse("option '" + name + "' needs a value");
      return Apply(option->option, name, arguments_[next_++]);
    }
  }

  void Apply(Option option, const std::string& name, std::string_view value) {
    switch (option) {
      case Option::kHelp: return Finish(CommandAction::kHelp);
      case Option::kVersion: return Finish(CommandAction::kVersion);
      case Option::kComplex: command_.complexRoots = true; break;
      case Option::kBatch: batch_ = true; break;
      case Option::kDigits: return ReadDigits(name, value);
      case Option::kFormat: return ReadFormat(name, value);
    }
    // Reached by the cases that break; ReadDigits and ReadFormat set the flag themselves because
    // their cases return.
    solving_option_ = true;
  }

  // The digit count as the dialogue takes it: empty means the default.
  void ReadDigits(const std::string& name, std::string_view value) {
    solving_option_ = true;
    if (value.empty()) {
      command_.fractionDigits = kDefaultFractionDigits;
      return;
    }
    const IntegerParse parsed = ParseInteger(value);
    // The value must be a whole number in range: 0 and kMaxFractionDigits both pass, -1 does not.
    // The message spells the range out, so a new maximum has to be written there too.
    if (parsed.status != 0 || parsed.value < 0 || parsed.value > kMaxFractionDigits) {
      return Refuse(name + ": '" + Shown(value) +
                    "' is not a count of fraction digits from 0 to 7");
    }
    command_.fractionDigits = parsed.value;
  }

  void ReadFormat(const std::string& name, std::string_view value) {
    solving_option_ = true;
    // The match is exact, so "TSV" and an empty value are refused. A repeated option overwrites
    // the earlier choice.
    if (value == "text") {
      command_.format = OutputFormat::kText;
    } else if (value == "tsv") {
      command_.format = OutputFormat::kTsv;
    } else if (value == "json") {
      command_.format = OutputFormat::kJson;
    } else {
      Refuse(name + ": '" + Shown(value) + "' is not one of text, tsv, json");
    }
  }

  void ChooseAction() {
    const std::size_t count = command_.operands.size();
    // Batch is tested first because its operands are files, in any number: three of them are not
    // coefficients. Without it, three operands solve one equation, and none at all opens the
    // dialogue, unless an option such as -c was given, which the dialogue does not take from here.
    if (batch_) return Finish(CommandAction::kBatch);
    if (count == 3) return Finish(CommandAction::kSolve);
    if (count == 0 && !solving_option_) return Finish(CommandAction::kDialogue);
    if (count == 0) return Refuse("the options need three coefficients A B C, or --batch");
    Refuse("expected three coefficients A B C, not " + std::to_string(count));
  }

  void Refuse(const std::string& what) {
    command_.error = UsageError(what);
    Finish(CommandAction::kUsageError);
  }

  void Finish(CommandAction action) {
    command_.action = action;
    done_ = true;
  }

  const std::vector<std::string_view>& arguments_;
  std::size_t next_ = 0;
  CommandLine command_;
  bool batch_ = false;
  bool solving_option_ = false;  // an option that only solving forms take
  bool done_ = false;
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  return Parser(arguments).Parse();
}

std::string Shown(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    // The byte is compared unsigned: where char is signed, 0xC3 would be -61, below 32, and UTF-8
    // letters would turn into question marks. Each control byte becomes one '?', so the length
    // stays the same and a message keeps to its line.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = '?';
  }
  return shown;
}

std::string_view HelpText() {
  // The view points at a literal, which lives as long as the program, so it may be kept. The digit
  // counts are fixed text here and have to follow the constants by hand.
  return "Usage: quadratic\n"
         "  or:  quadratic [-c] [-d N] [--format=F] A B C\n"
         "  or:  quadratic --batch [-c] [-d N] [--format=F] [FILE]...\n"
         "Solve a*x^2 + b*x + c = 0, exact to the last character.\n"
         "\n"
         "Without arguments, ask once whether complex roots are wanted (y/n, Enter\n"
         "for n) and how many fraction digits values get (0 to 7, Enter for 2), then\n"
         "read a, b and c for each equation and show Delta and the roots. A refused\n"
         "answer is asked again. On a terminal the screen is drawn in colour; from a\n"
         "pipe or a file each line is one answer (printf 'y\\n\\n1\\n2\\n5\\n' | quadratic).\n"
         "\n"
         "With A B C, solve that one equation; with --batch, one equation per line of\n"
         "each FILE (none, or -, for standard input): a, b and c separated by blanks,\n"
         "empty lines and lines starting with # skipped.\n"
         "\n"
         "  -c, --complex       show complex roots for a negative Delta\n"
         "  -d, --digits=N      fraction digits of shown values, 0 to 7 (default 2)\n"
         "      --format=F      text (the rows the dialogue shows), tsv or json\n"
         "      --batch         read the equations from FILEs\n"
         "  -h, --help          show this help and end\n"
         "      --version       show the version and the licence and end\n"
         "\n"
         "Numbers: decimal with '.', optional exponent (2.5, -.5, 1e-3, 6.02E23), or\n"
         "Inf in any case; Nan is refused. A text that starts with '-' and reads as a\n"
         "number is a coefficient; -- ends the options. Digit counts may also be\n"
         "hexadecimal ($1F, 0x1F), binary (%101) or octal (&17).\n"
         "\n"
         "Keys on a terminal: Enter ends an answer, Backspace removes a character,\n"
         "Escape empties the answer; after the result, Escape ends the program and\n"
         "any other key starts the next equation. Ctrl-C is an ordinary key there,\n"
         "Ctrl-Z does nothing, and Ctrl-\\ ends the program at any time. On a\n"
         "terminal in its own line mode (TERM unset or dumb) Ctrl-C and Ctrl-\\ end\n"
         "the program and Ctrl-Z stops it. From a pipe, a line starting with ESC\n"
         "ends the program after a result.\n"
         "\n"
         "Environment: NO_COLOR set and not empty: no colours; TERM unset or dumb:\n"
         "the terminal keeps its own line mode and the dialogue is plain text.\n"
         "\n"
         "Exit status: 0 when all went well (Escape, or the input ending between\n"
         "equations); 1 when the input ended within an equation, a read or write\n"
         "failed, or a --batch line was refused; 2 for a usage error or a refused\n"
         "coefficient A B C.\n"
         "\n"
         "Report problems to the quadratic authors, through the project's issue\n"
         "tracker: the command, its input, and what 'quadratic --version' says.\n";
}

std::string VersionText() {
  return std::string("quadratic ") + QUADRATIC_VERSION +
         "\n"
         "Copyright (C) 2026 The quadratic authors.\n"
         "Licensed under the MIT licence: free to use, copy, change and pass on, with the\n"
         "copyright notice kept. There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace quadratic
