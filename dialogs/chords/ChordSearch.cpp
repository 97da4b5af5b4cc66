/*
 * Finds fretboard voicings of a chord. CalculateChords gets spelled formula records, either from
 * the table or from a user degree string, and drops duplicates. TSearch::Prepare turns each record
 * into pitch classes, and Enumerate then walks each record in each fret window from
 * PositionWindows. Every candidate goes through TestVariants and TryAdd, which apply the request's
 * filters and a set of seen fret/degree keys; AddLines then writes one list line and one detail
 * line to the outcome. The poll callback receives the detail line count and can stop the search at
 * any step, and a stopped search returns with no warning or result count.
 */
#include "dialogs/chords/ChordSearch.h"

#include "song/KeyNames.h"
#include "song/TextUtil.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace {

// These are semitone offsets from string 0, the lowest string. The pair values from the tuning
// spelling are added to them, less 24.
constexpr int kBase[6] = {0, 5, 10, 15, 19, 24};
constexpr int kSilent = -1;

// Reads the pair-th two-digit number of the spelling, counting from 1, so pair 2 of "242224..." is
// 22. A pair that is missing or not made of digits gives 24, which leaves the string at its base
// pitch.
int Pair(std::string_view spelling, int pair) {
    const size_t at = static_cast<size_t>(2 * (pair - 1));
    if (at + 2 > spelling.size())
        return 24;
    const char a = spelling[at], b = spelling[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return 24;
    return (a - '0') * 10 + (b - '0');
}

// One record made ready for the walk: pitch classes instead of names.
struct TRecord {
    // Points into CalculateChords' formulas vector, which lasts longer than the records.
    const TCFormula *formula = nullptr;
    int count = 0;
    std::array<int, kMaxFormulaDegrees> pitch{};  // pitch class of each degree's note; -1 none
    std::array<int, kMaxFormulaDegrees> degree{}; // id of each degree's name (the search's own)
    std::array<std::string, kMaxFormulaDegrees> degreeName;
    // Has bit p set for each chord tone's pitch class p.
    uint16_t required = 0; // the chord tones every voicing must sound
    bool possible = false; // every note name is known
};

// A voicing as the walk holds it; strings at or past S stay silent.
struct TVoicing {
    // Index k is string k, as in open_, so index 0 is the lowest string.
    std::array<int, 6> fret{kSilent, kSilent, kSilent, kSilent, kSilent, kSilent};
    std::array<int, 6> degree{kSilent, kSilent, kSilent, kSilent, kSilent, kSilent}; // record degree
    std::array<int, 6> pitch{kSilent, kSilent, kSilent, kSilent, kSilent, kSilent};
    void Silence(int s) {
        fret[static_cast<size_t>(s)] = degree[static_cast<size_t>(s)] = pitch[static_cast<size_t>(s)] = kSilent;
    }
};

// Six bits per string for fret+1 and eight bits per string for degree id+1. Six strings use 36 and
// 48 bits, so both fit in 64.
struct TKey {
    uint64_t frets = 0;
    uint64_t degrees = 0;
    bool operator==(const TKey &) const = default;
};
struct TKeyHash {
    size_t operator()(const TKey &k) const {
        return std::hash<uint64_t>()(k.frets * 0x9E3779B97F4A7C15ull ^ k.degrees);
    }
};

class TSearch {
public:
    // Melody string m counts from the top. With six strings m=1 gives index 5, and only strings 1
    // to S-2 are accepted; any other case gives -1, which turns off the melody filter.
    TSearch(const TChordSearchRequest &r, const TSearchPoll &poll, TChordSearchOutcome &out)
        : r_(r), poll_(poll), out_(out) {
        S_ = std::clamp(r.stringCount, 0, 6);
        reach_ = std::clamp(r.reach, 1, 8);
        open_ = OpenStringPitches(r.tuningSpelling, S_);
        shortString_ = r.shortFifthString && S_ > 0;
        sharpRoot_ = Trim(SharpKeyName(r.root));
        rootPitch_ = PitchOfSharpName(sharpRoot_);
        melodyPitch_ = PitchOfSharpName(r.melodyNote);
        typeName_ = Trim(r.typeName);
        const int m = r.melodyString;
        melodyIndex_ = (!r.melodyNote.empty() || r.melodyChecked) && m >= 1 && m <= S_ - 2 ? S_ - m : -1;
    }

    // Once the poll says stop, the stop stays. An empty poll never stops the search.
    bool Stop() {
        if (!stopped_ && poll_ && poll_(static_cast<int>(out_.detailLines.size())))
            stopped_ = true;
        return stopped_;
    }
    bool Stopped() const { return stopped_; }

    // The one fret of string s that sounds `pitch` in the window starting at w, or -1.
    int FretFor(int s, int pitch, int w) const {
        const int open = open_[static_cast<size_t>(s)];
        const int i = ((pitch - open) % 12 + 12) % 12;
        const int lim = w == 0 ? -1 : w;
        const int candidate = i <= lim ? i + 12 : i;
        if (shortString_ && s == 0) {
            // The short string's open string sounds five above its stored pitch, its fret f
            // (5 and up) f above it; it has no frets 1..4. The window is the one the other
            // strings use: 0..reach, or w+1..w+reach.
            if (i == 5 && (r_.includeOpenStrings || w == 0))
                return 0;
            const int lo = w == 0 ? 0 : w + 1;
            for (const int f : {i, i + 12})
                if (f >= 5 && f >= lo && f <= w + reach_)
                    return f;
            return -1;
        }
        if (r_.includeOpenStrings && (candidate == 0 || candidate == 12))
            return 0;
        return candidate >= w && candidate <= w + reach_ ? candidate : -1;
    }

    // Ids are positions in degreeIds_ and are stored lower-cased, so "B3" and "b3" share one id.
    // Ids are kept across records, so the seen keys compare the same names across records.
    int DegreeId(const std::string &name) {
        const std::string lower = LowerCaseAscii(name);
        const auto it = std::find(degreeIds_.begin(), degreeIds_.end(), lower);
        if (it != degreeIds_.end())
            return static_cast<int>(it - degreeIds_.begin());
        degreeIds_.push_back(lower);
        return static_cast<int>(degreeIds_.size()) - 1;
    }

    // With noRoot, the first degree named "1" takes the note and name of degree 0, or of degree 1
    // when the root is degree 0 itself. So "1-b3-5-b7" requires only b3, 5 and b7.
    TRecord Prepare(const TCFormula &f) {
        TRecord rec;
        rec.formula = &f;
        rec.count = f.Count;
        std::array<std::string, kMaxFormulaDegrees> notes = f.NoteNames;
        rec.degreeName = f.Degrees;
        if (r_.noRoot) {
            // The root is no longer required: its place takes the first (or second) degree.
            for (int d = 0; d < f.Count; ++d) {
                if (Trim(f.Degrees[static_cast<size_t>(d)]) != "1")
                    continue;
                const size_t from = d == 0 ? 1 : 0;
                notes[static_cast<size_t>(d)] = f.NoteNames[from];
                rec.degreeName[static_cast<size_t>(d)] = f.Degrees[from];
                break;
            }
        }
        // possible is false for an empty record or when any note is not a sharp name, and TryAdd
        // then rejects every voicing of that record.
        rec.possible = f.Count > 0;
        for (int d = 0; d < f.Count; ++d) {
            const int p = PitchOfSharpName(Trim(notes[static_cast<size_t>(d)]));
            rec.pitch[static_cast<size_t>(d)] = p;
            rec.degreeName[static_cast<size_t>(d)] = Trim(rec.degreeName[static_cast<size_t>(d)]);
            rec.degree[static_cast<size_t>(d)] = DegreeId(rec.degreeName[static_cast<size_t>(d)]);
            if (p < 0)
                rec.possible = false;
            else
                rec.required |= static_cast<uint16_t>(1u << p);
        }
        return rec;
    }

    // The walk over one record in the window starting at w; the number of voicings it listed.
    int Enumerate(const TRecord &rec, int w) {
        // grid[s][d] is the fret that sounds degree d on string s in this window, or -1 when there
        // is none.
        std::array<std::array<int, kMaxFormulaDegrees>, 6> grid{};
        for (int s = 0; s < S_; ++s)
            for (int d = 0; d < rec.count; ++d)
                grid[static_cast<size_t>(s)][static_cast<size_t>(d)] =
                    rec.pitch[static_cast<size_t>(d)] < 0 ? -1 : FretFor(s, rec.pitch[static_cast<size_t>(d)], w);
        const size_t before = out_.detailLines.size();
        TVoicing v; // never reset during the walk: each step builds on the last
        // From the third round on every round repeats the second exactly (each step sets a
        // string to the same value as before), so only two rounds can list anything.
        const int rounds = std::min(reach_, 2);
        // Each later usable cell writes one string of v and then tests variants. Because v is
        // kept, every test mixes this cell with strings set in earlier steps, and strings not yet
        // touched stay silent.
        for (int a = 0; a < S_; ++a) {
            if (Stop())
                return 0;
            int usable = 0;
            for (int round = 0; round < rounds; ++round) {
                for (int d = 0; d < rec.count; ++d) {
                    for (int s = 0; s <= a; ++s) {
                        if (Stop())
                            return static_cast<int>(out_.detailLines.size() - before);
                        const int f = grid[static_cast<size_t>(s)][static_cast<size_t>(d)];
                        if (f == -1)
                            continue;
                        if (++usable == 1)
                            continue; // the first usable cell of each a is passed over
                        v.fret[static_cast<size_t>(s)] = f;
                        v.degree[static_cast<size_t>(s)] = d;
                        v.pitch[static_cast<size_t>(s)] = rec.pitch[static_cast<size_t>(d)];
                        if (shortString_ && s == 0 && f >= 1 && f <= 4)
                            v.Silence(0);
                        TestVariants(rec, v);
                    }
                }
            }
        }
        return static_cast<int>(out_.detailLines.size() - before);
    }

    // Tests the voicing itself, then with strings 0 and 1 silent, then 0 to 2 silent, then with
    // each single string silent in turn: S+3 tests per step.
    void TestVariants(const TRecord &rec, const TVoicing &v) {
        TryAdd(rec, v);
        TVoicing t = v;
        t.Silence(0);
        t.Silence(1);
        TryAdd(rec, t);
        t.Silence(2);
        TryAdd(rec, t);
        for (int m = 0; m < S_; ++m) {
            t = v;
            t.Silence(m);
            TryAdd(rec, t);
        }
    }

    void TryAdd(const TRecord &rec, const TVoicing &v) {
        int sounding = 0, lowest = -1;
        unsigned mask = 0;
        for (int k = 0; k < S_; ++k) {
            const int p = v.pitch[static_cast<size_t>(k)];
            if (p == kSilent)
                continue;
            if (lowest < 0)
                lowest = k;
            ++sounding;
            mask |= 1u << p;
        }
        // The checks go from cheapest to last: at least two sounding strings, then gaps, root in
        // the bass, required tones, melody, and finally duplicates.
        if (sounding < 2)
            return;
        // Every string from the lowest sounding one up must sound. With six strings and string 1
        // lowest, five must sound.
        if (!r_.allowInsideUnplayed && sounding != S_ - lowest)
            return; // a silent string above the lowest sounding one
        if (r_.rootOnLowest) {
            if (S_ < 4)
                return;
            int bass = -1;
            // On five strings string 0 is skipped. The lowest sounding string among the first four
            // must sound the root.
            for (int k = S_ == 5 ? 1 : 0; k <= 3 && bass < 0; ++k)
                if (v.pitch[static_cast<size_t>(k)] != kSilent)
                    bass = k;
            if (bass < 0 || rootPitch_ < 0 || v.pitch[static_cast<size_t>(bass)] != rootPitch_)
                return;
        }
        if (!rec.possible || (mask & rec.required) != rec.required)
            return;
        // The melody string must sound the melody pitch, and every string above it must be silent.
        if (melodyIndex_ >= 0) {
            if (melodyPitch_ < 0 || v.pitch[static_cast<size_t>(melodyIndex_)] != melodyPitch_)
                return;
            for (int k = melodyIndex_ + 1; k < S_; ++k)
                if (v.pitch[static_cast<size_t>(k)] != kSilent)
                    return;
        }
        TKey key;
        for (int k = 0; k < S_; ++k) {
            const int d = v.degree[static_cast<size_t>(k)];
            key.frets = key.frets << 6 | static_cast<uint64_t>(v.fret[static_cast<size_t>(k)] + 1);
            key.degrees =
                key.degrees << 8 | static_cast<uint64_t>(d == kSilent ? 0 : rec.degree[static_cast<size_t>(d)] + 1);
        }
        // The key compares frets and degree ids, so the same frets with other degree names are
        // still listed.
        if (!seen_.insert(key).second)
            return;
        AddLines(rec, v);
    }

    void AddLines(const TRecord &rec, const TVoicing &v) {
        // Each sounding fret is padded to two characters and a silent string is written as " x". A
        // C m7 voicing with strings x, 3, 10 starts "C m7, x,  3, 10".
        std::string list = sharpRoot_ + " " + Trim(rec.formula->ShortName) + ",";
        std::string frets, notes, degrees;
        for (int k = 0; k < S_; ++k) {
            const int f = v.fret[static_cast<size_t>(k)];
            const int d = v.degree[static_cast<size_t>(k)];
            if (k > 0) {
                list += ", ";
                frets += ", ";
                notes += ", ";
                degrees += ", ";
            }
            if (f == kSilent) {
                list += " x";
            } else {
                if (f < 10)
                    list += ' ';
                AppendInt(list, f);
            }
            AppendInt(frets, f);
            if (d != kSilent) {
                notes += NoteNameOfPitch(v.pitch[static_cast<size_t>(k)]);
                degrees += rec.degreeName[static_cast<size_t>(d)];
            }
        }
        list += ", " + r_.duration; // a plain duration brings its own blank: ",  Q"
        out_.listLines.push_back(std::move(list));
        // The detail line uses the request's root as given, not its sharp form.
        out_.detailLines.push_back(r_.root + " " + typeName_ + ", " + frets + ", " + notes + ", " + degrees);
    }

    int S() const { return S_; }
    // The root as the search spells it: a flat name as its sharp, trimmed.
    const std::string &SharpRoot() const { return sharpRoot_; }

private:
    const TChordSearchRequest &r_;
    const TSearchPoll &poll_;
    TChordSearchOutcome &out_;
    int S_ = 6;
    int reach_ = 4;
    std::array<int, 6> open_{};
    bool shortString_ = false;
    std::string sharpRoot_;
    int rootPitch_ = -1;
    int melodyPitch_ = -1;
    int melodyIndex_ = -1;
    std::string typeName_;
    std::vector<std::string> degreeIds_;
    std::unordered_set<TKey, TKeyHash> seen_;
    bool stopped_ = false;
};

} // namespace

// String k reads pair 6-k, so the lowest string reads the sixth pair. "242424242424" gives 0, 5,
// 10, 15, 19, 24. Only negative values are raised by octaves; values above 11 are kept, and
// FretFor reduces them.
std::array<int, 6> OpenStringPitches(std::string_view spelling, int stringCount) {
    std::array<int, 6> open{};
    for (int k = 0; k < std::clamp(stringCount, 0, 6); ++k) {
        int p = Pair(spelling, 6 - k) - 24 + kBase[k];
        while (p < 0)
            p += 12;
        open[static_cast<size_t>(k)] = p;
    }
    return open;
}

// "ALL" gives windows 0 to 11. Position n gives window n-1, and text that is not a positive number
// gives window 0.
std::vector<int> PositionWindows(std::string_view position) {
    if (position == "ALL") {
        std::vector<int> all(12);
        for (int w = 0; w < 12; ++w)
            all[static_cast<size_t>(w)] = w;
        return all;
    }
    const int n = ReadIntegerDef(position, 0);
    return {n > 0 ? n - 1 : 0};
}

TChordSearchOutcome CalculateChords(const TFormulaTable &table, const TChordSearchRequest &request,
                                    const TSearchPoll &poll) {
    TChordSearchOutcome out;
    TSearch search(request, poll, out);
    const std::string &sharp = search.SharpRoot();

    std::vector<TCFormula> formulas;
    if (request.userDefined)
        formulas = FormulasFromDegreeString(sharp, request.userFormula, request.typeName, out.unknown);
    else
        formulas = table.FindFormulasByName(sharp, request.typeName, out.unknown);
    // With no strings no record is walked, and tooMany stays false.
    if (search.S() == 0)
        formulas.clear();

    // A record equal to an earlier one walks the same cells and can only meet voicings already
    // listed: it is passed over (it still counted toward the limit of records).
    std::vector<const TCFormula *> distinct;
    // distinct keeps pointers into formulas. That vector is not changed after this point, so the
    // pointers stay valid.
    for (const TCFormula &f : formulas) {
        const bool seen = std::any_of(distinct.begin(), distinct.end(), [&f](const TCFormula *g) {
            return g->Count == f.Count && g->Degrees == f.Degrees && g->NoteNames == f.NoteNames;
        });
        if (!seen)
            distinct.push_back(&f);
    }
    std::vector<TRecord> records;
    bool tooMany = false;
    for (const TCFormula *f : distinct) {
        records.push_back(search.Prepare(*f));
        // A record with more degrees than strings sets the warning, but it is only shown when
        // nothing was listed.
        tooMany = tooMany || search.S() < f->Count;
    }

    bool done = false;
    for (const int w : PositionWindows(request.position)) {
        if (done || search.Stop())
            break;
        for (const TRecord &rec : records) {
            if (search.Stop())
                break;
            const int found = search.Enumerate(rec, w);
            // With stopAtFirst, the first record that lists any voicing ends the search for all
            // windows.
            if (request.stopAtFirst && found > 0) {
                done = true;
                break;
            }
        }
    }
    // A stopped search keeps the lines it has made so far but sets no warning and no result.
    out.stopped = search.Stopped();
    if (out.stopped)
        return out;
    if (out.listLines.empty() && tooMany)
        out.warning = request.noRoot ? kCannotCalculateNoRoot : kCannotCalculate;
    // AddLines always pushes one list line and one detail line together, so the two counts are
    // equal.
    out.result = static_cast<int>(out.detailLines.size());
    return out;
}
