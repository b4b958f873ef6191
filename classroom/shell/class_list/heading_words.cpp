#include "classroom/shell/class_list/heading_words.h"

#include <algorithm>
#include <optional>
#include <string>

#include "classroom/shell/class_list/roster_file.h"
#include "classroom/shell/class_list/typed_letters.h"
#include "platform/files/text_units.h"
#include "platform/screen/code_page.h"

namespace {

std::string_view TrimBlanks(std::string_view cell) {
  while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) cell.remove_prefix(1);
  while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) cell.remove_suffix(1);
  return cell;
}

// A heading cell's words in plain upper-case letters; nullopt for a cell that is no text.
std::optional<std::vector<std::string>> HeadingWords(std::string_view cell) {
  std::string upper;
  for (std::size_t at = 0; at < cell.size();) {
    const std::size_t start = at;
    const std::optional<char32_t> code = plat::text_units::next_code_point(cell, at, false);
    if (!code) return std::nullopt;
    if (const auto byte = plat::cp1252_from_code_point(*code))
      upper += PlainLetters(std::string(1, static_cast<char>(*byte)));
    else if (const std::string plain = plat::plain_letters_of(*code); !plain.empty())
      upper += PlainLetters(plain);
    else
      upper += TypedLettersOf(cell.substr(start, at - start));
  }
  // Words part at blanks and at the marks a heading puts between them ("Name/Vorname", "Name (Kind)").
  std::vector<std::string> words(1);
  for (const char c : upper) {
    if ((c >= 'A' && c <= 'Z') || c == '\'') {
      if (c != '\'') words.back() += c;
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// The words of a spreadsheet's heading over the names, in the languages of the classes that use it: a word
// that says "name", "surname", "child" or "pupil", with the small words such a heading joins them with.
}  // namespace

bool IsNameHeading(std::string_view cell) {
  static constexpr std::string_view kNameWords[] = {
      "NAME",      "NAMES",      "NAMEN",      "VORNAME",      "VORNAMEN", "NACHNAME", "FAMILIENNAME",
      "ZUNAME",    "FIRSTNAME",  "LASTNAME",   "SURNAME",      "FORENAME", "CHILD",    "CHILDS",
      "CHILDREN",  "PUPIL",      "PUPILS",     "STUDENT",      "STUDENTS", "KIND",     "KINDER",
      "SCHULER",   "SCHUELER",   "SCHULERIN",  "SCHULERINNEN", "NOM",      "NOMS",     "PRENOM",
      "PRENOMS",   "ELEVE",      "ELEVES",     "ENFANT",       "ENFANTS",  "NOMBRE",   "NOMBRES",
      "APELLIDO",  "APELLIDOS",  "ALUMNO",     "ALUMNA",       "ALUMNOS",  "NOME",     "COGNOME",
      "ALUNNO",    "ALUNNA",     "ALUNNI",     "ALUNO",        "ALUNA",    "ALUNOS",   "NAAM",
      "VOORNAAM",  "ACHTERNAAM", "LEERLING",   "LEERLINGEN",   "NAVN",     "FORNAVN",  "ETTERNAVN",
      "EFTERNAVN", "ELEV",       "ELEVER",     "NIMI",         "ETUNIMI",  "SUKUNIMI", "OPPILAS",
      "IMIE",      "NAZWISKO",   "UCZEN",      "JMENO",        "PRIJMENI", "ZAK",      "IMYA",
      "FAMILIYA",  "ONOMA",      "EPONYMO",    "ISIM",         "ADI",      "SOYAD",    "SOYADI",
      "NEV",       "TANULO",     "VEZETEKNEV", "KERESZTNEV",   "IME",      "PRIIMEK",  "PREZIME",
      "NUME",      "PRENUME",    "ELEVUL"};
  static constexpr std::string_view kJoiningWords[] = {
      "FIRST", "LAST", "FAMILY", "GIVEN", "FULL", "OF",  "THE", "DE", "DU",  "DES",
      "DI",    "DEL",  "DEI",    "DO",    "DA",   "VAN", "HET", "I",  "E",   "Y",
      "ET",    "UND",  "AND",    "OG",    "OCH",  "JA",  "A",   "U",  "CELE"};
  const std::optional<std::vector<std::string>> words = HeadingWords(cell);
  if (!words) return false;
  // "Vor- und Nachname": a word's first part, its hyphen, then the last part it shares.
  bool named = false;
  for (const std::string& word : *words) {
    const bool name = std::ranges::find(kNameWords, std::string_view(word)) != std::end(kNameWords);
    if (!name && std::ranges::find(kJoiningWords, std::string_view(word)) == std::end(kJoiningWords) &&
        word != "VOR" && word != "NACH")
      return false;
    named = named || name;
  }
  return named;
}

namespace {

// A heading over a column a teacher puts before the names: the row's number ("Nr.", "No", "#", "Lp."), her
// class or group.
bool IsLeadingHeading(std::string_view cell) {
  static constexpr std::string_view kWords[] = {"NR",    "NO",    "NUMMER", "NUMBER", "NUM",    "N",
                                                "LP",    "POS",   "ID",     "KLASSE", "CLASS",  "CLASSE",
                                                "KLASA", "TRIDA", "GRUPPE", "GROUP",  "GROUPE", "GRUPO"};
  if (TrimBlanks(cell) == "#") return true;
  const std::optional<std::vector<std::string>> words = HeadingWords(cell);
  return words && words->size() == 1 &&
         std::ranges::find(kWords, std::string_view(words->front())) != std::end(kWords);
}

}  // namespace

// A heading row: its first cell says "name", or it heads the columns before the names and a later one does.
bool IsHeadingRowByItsWords(const std::vector<ListedCell>& cells) {
  if (IsNameHeading(TrimBlanks(cells[0].text))) return true;
  std::size_t at = 0;
  while (at < cells.size() && IsLeadingHeading(cells[at].text)) ++at;
  return at > 0 && at < cells.size() && IsNameHeading(TrimBlanks(cells[at].text));
}
