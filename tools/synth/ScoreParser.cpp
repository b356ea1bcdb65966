/*
 * Turns the text of a score into a Score whose notes are timed in seconds. Each line is split into
 * words and its first word decides what happens; what a line applies to depends on the layer,
 * pattern or track opened before it, so instruments and patterns must stand above the lines that
 * name them. Notes are gathered in beats and become events only at the end, when tempo, meter and
 * bars are final. A mistake found on the way is thrown as a ParseError, printed with its line
 * number, and leaves the caller without a score.
 */
#include "ScoreParser.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace synth {
namespace {

struct ParseError {
  std::string message;
};

// A chord is one note with several pitches. beat counts from the start of the list that holds the
// note, not from the start of the score.
struct TrackNote {
  double beat = 0.0;
  double beats = 1.0;
  std::vector<int> pitches;  // MIDI numbers; empty for a rest
  double velocity = 1.0;
};

// beats is the full length, rests included, and so also the place where the next note goes.
struct NoteList {
  std::vector<TrackNote> notes;
  double beats = 0.0;
};

// gate is the held share of a note's written length. humanize_time is the largest shift in seconds
// either way, humanize_velocity the largest relative change of loudness: 0.1 gives factors from
// 0.9 to 1.1.
struct TrackPlan {
  int instrument = 0;
  double level = 1.0;
  double pan = 0.0;
  double gate = 0.9;
  int transpose = 0;
  double humanize_time = 0.0;
  double humanize_velocity = 0.0;
  std::uint32_t seed = 7;
  NoteList content;
};

// Reads a plain number, a fraction such as 1/3, or a level in decibels, which becomes an amplitude
// factor: -6dB gives about 0.501. The ParseError for a zero divisor passes both handlers below, as
// they catch standard exceptions.
double number(const std::string& token) {
  std::size_t used = 0;
  double value = 0.0;
  try {
    if (auto slash = token.find('/'); slash != std::string::npos) {
      const double a = std::stod(token.substr(0, slash), &used);
      const double b = std::stod(token.substr(slash + 1));
      if (b == 0.0) throw ParseError{"division by zero in '" + token + "'"};
      return a / b;
    }
    value = std::stod(token, &used);
  } catch (const std::invalid_argument&) {
    throw ParseError{"not a number: '" + token + "'"};
  } catch (const std::out_of_range&) {
    throw ParseError{"number out of range: '" + token + "'"};
  }
  const std::string rest = token.substr(used);
  if (rest == "dB" || rest == "db") return std::pow(10.0, value / 20.0);
  if (!rest.empty()) throw ParseError{"not a number: '" + token + "'"};
  return value;
}

// Gives the MIDI number: C4 is 12 * 5 + 0 = 60, Bb3 is 12 * 4 + 11 - 1 = 58. The octave belongs to
// the letter, so B#3 is 60 as well. The word x stands for 60.
int pitch(const std::string& text) {
  static const std::map<char, int> SEMITONES{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  if (text == "x") return 60;
  auto it = SEMITONES.find(text.empty() ? '?' : text[0]);
  if (it == SEMITONES.end()) throw ParseError{"not a pitch: '" + text + "'"};
  int semitone = it->second;
  std::size_t pos = 1;
  if (pos < text.size() && text[pos] == '#') {
    ++semitone;
    ++pos;
  } else if (pos < text.size() && text[pos] == 'b') {
    --semitone;
    ++pos;
  }
  if (pos >= text.size()) throw ParseError{"pitch without octave: '" + text + "'"};
  const int octave = static_cast<int>(number(text.substr(pos)));
  return 12 * (octave + 1) + semitone;
}

// '#' opens a comment only at the start of a word, so sharps such as C#5 stay notes.
void strip_comment(std::string& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      line.erase(i);
      return;
    }
  }
}

class Parser {
 public:
  // loop is a default that a mode line can override. The channel count is settled here and does
  // not follow a later mode line.
  Parser(std::string name, bool loop) : _name(std::move(name)) {
    _score.loop = loop;
    _score.channels = loop ? 2 : 1;
  }

  std::optional<Score> run(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int number_of_line = 0;
    try {
      while (std::getline(in, line)) {
        ++number_of_line;
        strip_comment(line);
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;) tokens.push_back(w);
        if (!tokens.empty()) handle(tokens);
      }
      number_of_line = 0;
      finish();
    } catch (const ParseError& error) {
      std::cerr << _name << ":" << number_of_line << ": " << error.message << "\n";
      return std::nullopt;
    }
    return _score;
  }

 private:
  // After an instrument line the context is None: notes and layer properties are refused until
  // something is opened again.
  enum class Context { None, Layer, Pattern, Track };

  // The context check also guards back(): Context::Layer is set only after a layer was added, and
  // a new instrument, still without layers, clears it.
  Layer& layer() {
    if (_context != Context::Layer) throw ParseError{"layer property outside a layer"};
    return _score.instruments[static_cast<std::size_t>(_instrument)].layers.back();
  }

  // With two instruments of the same name the first one is found.
  int instrument_index(const std::string& name) const {
    for (std::size_t i = 0; i < _score.instruments.size(); ++i) {
      if (_score.instruments[i].name == name) return static_cast<int>(i);
    }
    throw ParseError{"unknown instrument '" + name + "'"};
  }

  // Reads "VALUE [to VALUE in SECONDS]" starting at tokens[at].
  static void glide_args(const std::vector<std::string>& t, std::size_t at, double& value, double& end,
                         double& time, bool* relative) {
    if (at >= t.size()) throw ParseError{"'" + t[0] + "' needs a value"};
    // A leading x marks a value as relative. One flag serves both ends of a glide, so an x on
    // either makes both relative. Callers that pass null have no such form, and number refuses the
    // x.
    auto read = [relative](const std::string& s) {
      if (relative != nullptr && !s.empty() && s[0] == 'x') {
        *relative = true;
        return number(s.substr(1));
      }
      return number(s);
    };
    value = read(t[at]);
    // Without 'to', end and time keep the values they had.
    if (at + 1 < t.size() && t[at + 1] == "to") {
      if (at + 4 >= t.size() || t[at + 3] != "in") throw ParseError{"expected 'to VALUE in SECONDS'"};
      end = read(t[at + 2]);
      time = number(t[at + 4]);
    }
  }

  // Score-wide words are tried first and leave the context alone, so they may stand between the
  // lines of a layer. What is not known here goes to layer_property, which is why a misspelt word
  // outside a layer is reported as a misplaced layer property.
  void handle(const std::vector<std::string>& t) {
    const std::string& key = t[0];
    auto arg = [&t, &key](std::size_t i) {
      if (i >= t.size()) throw ParseError{"'" + key + "' needs " + std::to_string(i) + " value(s)"};
      return number(t[i]);
    };
    if (key == "|") {
      notes_line(t);
    } else if (key == "mode") {
      if (t.size() < 2 || (t[1] != "loop" && t[1] != "once")) throw ParseError{"mode is 'loop' or 'once'"};
      _score.loop = t[1] == "loop";
    } else if (key == "channels") {
      _score.channels = static_cast<int>(arg(1));
      if (_score.channels != 1 && _score.channels != 2) throw ParseError{"channels is 1 or 2"};
    } else if (key == "peak") {
      // Stays in decibels, so it is written bare: -3, as -3dB would arrive as the factor 0.708.
      _score.peak_db = arg(1);
    } else if (key == "tail") {
      _score.tail = arg(1);
    } else if (key == "tempo") {
      // Used only in finish: the last tempo in the text holds for the whole score, wherever it
      // stands.
      _tempo = arg(1);
    } else if (key == "meter") {
      // Beats per bar as one number: 3/4 would be read as 0.75. Bars are checked against the value
      // in force at that point, while the loop length takes the last one.
      _meter = arg(1);
    } else if (key == "bars") {
      _bars = arg(1);
    } else if (key == "gate") {
      _gate = arg(1);
    } else if (key == "note") {
      if (t.size() < 2) throw ParseError{"note needs a pitch"};
      _note = pitch(t[1]);
    } else if (key == "reverb") {
      for (std::size_t i = 1; i + 1 < t.size(); i += 2) {
        const double v = number(t[i + 1]);
        if (t[i] == "mix") _score.reverb.mix = v;
        else if (t[i] == "room") _score.reverb.room = v;
        else if (t[i] == "damp") _score.reverb.damp = v;
        else if (t[i] == "width") _score.reverb.width = v;
        else if (t[i] == "predelay") _score.reverb.predelay = v;
        else throw ParseError{"unknown reverb setting '" + t[i] + "'"};
      }
    } else if (key == "instrument") {
      if (t.size() < 2) throw ParseError{"instrument needs a name"};
      _score.instruments.push_back(Instrument{t[1], {}});
      _instrument = static_cast<int>(_score.instruments.size()) - 1;
      _context = Context::None;
    } else if (key == "layer") {
      start_layer(t);
    } else if (key == "pattern") {
      if (t.size() < 2) throw ParseError{"pattern needs a name"};
      // Naming a pattern again empties it. Tracks that played it before keep their notes, since
      // append copies them.
      _patterns[t[1]] = NoteList{};
      _pattern = t[1];
      _context = Context::Pattern;
      _bar_beats = 0.0;
    } else if (key == "track") {
      start_track(t);
    } else if (key == "play") {
      if (_context != Context::Track) throw ParseError{"'play' outside a track"};
      if (t.size() < 2) throw ParseError{"play needs a pattern"};
      auto it = _patterns.find(t[1]);
      if (it == _patterns.end()) throw ParseError{"unknown pattern '" + t[1] + "'"};
      const int times = t.size() > 2 ? static_cast<int>(number(t[2])) : 1;
      // The count is cut to a whole number; zero or less adds nothing.
      for (int i = 0; i < times; ++i) append(_tracks.back().content, it->second);
    } else {
      layer_property(t);
    }
  }

  void start_layer(const std::vector<std::string>& t) {
    static const std::map<std::string, Wave> WAVES{{"sine", Wave::Sine}, {"triangle", Wave::Triangle},
                                                   {"square", Wave::Square}, {"saw", Wave::Saw},
                                                   {"noise", Wave::Noise}};
    if (t.size() < 2 || WAVES.count(t[1]) == 0) throw ParseError{"layer needs a wave: sine triangle square saw noise"};
    // A score without an instrument line gets one named main, so a simple sound can start with its
    // layer.
    if (_instrument < 0) {
      _score.instruments.push_back(Instrument{"main", {}});
      _instrument = 0;
    }
    Layer layer;
    layer.wave = WAVES.at(t[1]);
    auto& layers = _score.instruments[static_cast<std::size_t>(_instrument)].layers;
    // The default seed follows the layer's place in its instrument: 7919 for the first, 15838 for
    // the second. Moving a layer changes it unless a seed line sets it.
    layer.seed = static_cast<std::uint32_t>(layers.size() + 1U) * 7919U;
    layers.push_back(layer);
    _context = Context::Layer;
  }

  void layer_property(const std::vector<std::string>& t) {
    const std::string& key = t[0];
    Layer& l = layer();
    auto arg = [&t, &key](std::size_t i) {
      if (i >= t.size()) throw ParseError{"'" + key + "' needs " + std::to_string(i) + " value(s)"};
      return number(t[i]);
    };
    if (key == "hz" || key == "ratio") {
      l.absolute = key == "hz";
      glide_args(t, 1, l.freq, l.freq_end, l.glide, nullptr);
    } else if (key == "detune") {
      l.detune_cents = arg(1);
    } else if (key == "width") {
      l.pulse_width = arg(1);
    } else if (key == "attack") {
      // No attack gets shorter than half a millisecond; env below keeps the same limit.
      l.attack = std::max(arg(1), 0.0005);
    } else if (key == "decay") {
      l.decay = arg(1);
    } else if (key == "sustain") {
      l.sustain = arg(1);
    } else if (key == "release") {
      l.release = arg(1);
    } else if (key == "env") {
      l.attack = std::max(arg(1), 0.0005);
      l.decay = arg(2);
      l.sustain = arg(3);
      l.release = arg(4);
    } else if (key == "level") {
      l.level = arg(1);
    } else if (key == "delay") {
      l.delay = arg(1);
    } else if (key == "pan") {
      l.pan = arg(1);
    } else if (key == "seed") {
      l.seed = static_cast<std::uint32_t>(arg(1));
    } else if (key == "lowpass" || key == "highpass" || key == "bandpass") {
      l.filter = key == "lowpass" ? FilterType::Lowpass : key == "highpass" ? FilterType::Highpass : FilterType::Bandpass;
      glide_args(t, 1, l.cutoff, l.cutoff_end, l.cutoff_glide, &l.cutoff_relative);
      // q may follow the cutoff or its glide, so the search goes word by word: it is word 2 in
      // 'lowpass 800 q 2' and word 6 in 'lowpass 800 to 200 in 0.3 q 2'.
      for (std::size_t i = 2; i + 1 < t.size(); ++i) {
        if (t[i] == "q") l.q = number(t[i + 1]);
      }
    } else if (key == "fm") {
      l.fm_ratio = arg(1);
      for (std::size_t i = 2; i + 1 < t.size(); i += 2) {
        if (t[i] == "index") l.fm_index = number(t[i + 1]);
        else if (t[i] == "decay") l.fm_decay = number(t[i + 1]);
        else throw ParseError{"fm takes 'index' and 'decay'"};
      }
    } else if (key == "vibrato") {
      l.vibrato_rate = arg(1);
      l.vibrato_cents = arg(2);
    } else {
      throw ParseError{"unknown word '" + key + "'"};
    }
  }

  void start_track(const std::vector<std::string>& t) {
    if (t.size() < 2) throw ParseError{"track needs an instrument"};
    TrackPlan plan;
    plan.instrument = instrument_index(t[1]);
    // Tracks differ in their default seed (17, then 104746), so their random shifts do not run in
    // step. Inserting a track changes the defaults of those after it.
    plan.seed = static_cast<std::uint32_t>(_tracks.size() * 104729U + 17U);
    for (std::size_t i = 2; i < t.size(); i += 2) {
      if (i + 1 >= t.size()) throw ParseError{"track setting '" + t[i] + "' needs a value"};
      const double v = number(t[i + 1]);
      if (t[i] == "level") plan.level = v;
      else if (t[i] == "pan") plan.pan = v;
      else if (t[i] == "gate") plan.gate = v;
      else if (t[i] == "transpose") plan.transpose = static_cast<int>(v);
      else if (t[i] == "humanize") plan.humanize_time = v;
      else if (t[i] == "accent") plan.humanize_velocity = v;
      else if (t[i] == "seed") plan.seed = static_cast<std::uint32_t>(v);
      else throw ParseError{"unknown track setting '" + t[i] + "'"};
    }
    _tracks.push_back(plan);
    _context = Context::Track;
    _bar_beats = 0.0;
  }

  // Puts a copy of one list after another: a note at beat 1 lands on beat 5 of a list that is 4
  // beats long. The length may grow only after the loop, as the loop uses it as the offset.
  static void append(NoteList& into, const NoteList& from) {
    for (TrackNote note : from.notes) {
      note.beat += into.beats;
      into.notes.push_back(note);
    }
    into.beats += from.beats;
  }

  void notes_line(const std::vector<std::string>& t) {
    NoteList* list = nullptr;
    if (_context == Context::Pattern) list = &_patterns[_pattern];
    else if (_context == Context::Track) list = &_tracks.back().content;
    else throw ParseError{"notes outside a pattern or track"};
    for (const std::string& token : t) {
      if (token == "|") {
        // A bar is measured at the sign that ends it, which may be the one opening the next line.
        // Empty bars pass, so a line may both end and begin with a sign. The tolerance absorbs the
        // rounding of lengths such as 1/3.
        if (_bar_beats > 1e-9 && _meter > 0.0 && std::abs(_bar_beats - _meter) > 1e-6) {
          throw ParseError{"bar holds " + std::to_string(_bar_beats) + " beats, meter is " + std::to_string(_meter)};
        }
        _bar_beats = 0.0;
        continue;
      }
      std::string body = token;
      double velocity = 1.0;
      // The velocity comes off first: cutting at the colon removes all that follows it, and the
      // velocity would be lost with the length.
      if (auto at = body.find('@'); at != std::string::npos) {
        velocity = number(body.substr(at + 1));
        body.erase(at);
      }
      if (auto colon = body.find(':'); colon != std::string::npos) {
        _beats = number(body.substr(colon + 1));
        body.erase(colon);
        if (_beats <= 0.0) throw ParseError{"a note needs a positive length"};
      }
      TrackNote note;
      note.beat = list->beats;
      note.beats = _beats;
      note.velocity = velocity;
      if (body != "r") {
        std::size_t start = 0;
        // Splits at each plus. After the last one plus - start is huge and substr stops at the end
        // of the text. A trailing plus leaves an empty piece, which pitch refuses.
        while (start <= body.size()) {
          const std::size_t plus = body.find('+', start);
          note.pitches.push_back(pitch(body.substr(start, plus - start)));
          if (plus == std::string::npos) break;
          start = plus + 1;
        }
      }
      // Rests are stored too; they advance the beat and later draw random numbers like a note.
      list->notes.push_back(note);
      list->beats += _beats;
      _bar_beats += _beats;
    }
  }

  void finish() {
    if (_score.instruments.empty()) throw ParseError{"no instrument or layer"};
    for (const Instrument& instrument : _score.instruments) {
      if (instrument.layers.empty()) throw ParseError{"instrument '" + instrument.name + "' has no layer"};
    }
    const double seconds_per_beat = 60.0 / _tempo;
    // Without tracks the score is a single note at time 0 on the first instrument, set by the note
    // and gate words.
    if (_tracks.empty()) {
      NoteEvent event;
      event.instrument = 0;
      event.freq = 440.0 * std::pow(2.0, (_note - 69) / 12.0);
      event.gate = _gate;
      _score.events.push_back(event);
      if (_score.loop) throw ParseError{"a loop needs tracks"};
      return;
    }
    double loop_beats = _bars * _meter;
    // A positive bars count fixes the loop length, otherwise the longest track does. 8 bars of 4
    // beats at tempo 120 make 32 beats, or 16 seconds.
    for (const TrackPlan& track : _tracks) loop_beats = std::max(loop_beats, _bars > 0 ? 0.0 : track.content.beats);
    if (_score.loop) _score.loop_length = loop_beats * seconds_per_beat;
    for (const TrackPlan& track : _tracks) {
      if (track.content.beats <= 0.0) throw ParseError{"a track has no notes"};
      int repeats = 1;
      if (_score.loop) {
        // In a loop each track must fit a whole number of times: 8 beats go 4 times into 32, but
        // 12 give 2.67, which is 0.33 away from 3 and refused.
        const double ratio = loop_beats / track.content.beats;
        repeats = static_cast<int>(std::lround(ratio));
        if (repeats < 1 || std::abs(ratio - repeats) > 1e-6) {
          throw ParseError{"a track of " + std::to_string(track.content.beats) + " beats does not fill the loop of " +
                           std::to_string(loop_beats)};
        }
      }
      // The added 1 keeps seed 0 from giving state 0, which the shifts and xors below could never
      // leave. jitter returns values between -1 and 1, the same row for the same seed.
      std::uint32_t state = track.seed * 2654435761U + 1U;
      auto jitter = [&state]() {
        state ^= state << 13U;
        state ^= state >> 17U;
        state ^= state << 5U;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
      };
      for (int r = 0; r < repeats; ++r) {
        for (const TrackNote& note : track.content.notes) {
          // Both numbers are drawn once per note, before its pitches, so a chord moves as one.
          // They are drawn even when their setting is 0, so turning one on leaves the other's
          // values alone. The state runs on through the repeats, which therefore differ.
          const double offset = jitter() * track.humanize_time;
          const double accent = 1.0 + jitter() * track.humanize_velocity;
          for (int p : note.pitches) {
            NoteEvent event;
            event.instrument = track.instrument;
            // Beat 1 in the third pass of an 8-beat track at tempo 120 falls at (1 + 16) * 0.5 =
            // 8.5 seconds. The limit stops an early shift from placing a first note before the
            // start.
            event.time = std::max(0.0, ((note.beat + r * track.content.beats) * seconds_per_beat) + offset);
            event.freq = 440.0 * std::pow(2.0, (p + track.transpose - 69) / 12.0);
            event.gate = note.beats * seconds_per_beat * track.gate;
            event.velocity = note.velocity * track.level * accent;
            event.pan = track.pan;
            _score.events.push_back(event);
          }
        }
      }
    }
  }

  std::string _name;
  Score _score;
  Context _context = Context::None;
  // The instrument that new layers join; -1 until there is one.
  int _instrument = -1;
  std::string _pattern;
  std::map<std::string, NoteList> _patterns;
  std::vector<TrackPlan> _tracks;
  double _tempo = 60.0;
  double _meter = 4.0;
  double _bars = 0.0;
  double _gate = 0.1;
  int _note = 60;
  // Length of the last note that gave one, taken over by notes that do not.
  double _beats = 1.0;
  double _bar_beats = 0.0;
};

}  // namespace

std::optional<Score> ScoreParser::parse_text(const std::string& text, const std::string& name, bool loop) {
  return Parser(name, loop).run(text);
}

std::optional<Score> ScoreParser::parse_file(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    std::cerr << path << ": cannot be read\n";
    return std::nullopt;
  }
  std::stringstream text;
  text << file.rdbuf();
  // The ending .music only sets the default; a mode line in the text still decides.
  const bool loop = path.size() > 6 && path.compare(path.size() - 6, 6, ".music") == 0;
  return parse_text(text.str(), path, loop);
}

}  // namespace synth
