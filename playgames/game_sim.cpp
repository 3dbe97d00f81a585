/*
 * Plays a game as alternating possessions and fills its export record. SimulateGame builds a Side
 * for each team, its regulation minutes settled before play, and hands both to PlayPeriod for each
 * quarter and overtime. There RatesOnFloor weighs the player models by floor time, MatchupOf turns
 * the two lineups into chances, and Possession draws what happens, writing into the Side's box,
 * periods and score. FillLines then turns the boxes into rows and draws injuries. One GameRandom
 * runs through all of it, so adding, dropping or moving a draw changes the games a seed gives.
 */
#include "playgames/game_sim.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "playgames/minutes.h"

namespace {

// Counted for one side: PlayPeriod gives both teams a possession in each step, so a pace of 96 is
// 2 a minute and 24 for each team in a twelve-minute quarter.
constexpr double possessionsPer48 = 98.0;
constexpr double paceSpread = 8.0;   // a game's pace lies within this many possessions either side
constexpr double freeThrowTripWeight = 0.44;
constexpr int longestPossession = 8;   // offensive rebounds keep the ball at most this often

// One player's counts, or the team's sums in FillLines. fgm includes the threes, so pts equals 2 *
// fgm + tpm + ftm: 8 baskets, 2 of them threes, and 3 free throws make 21.
struct BoxLine {
    int minutes = 0, fgm = 0, fga = 0, tpm = 0, tpa = 0, ftm = 0, fta = 0, oreb = 0, dreb = 0, ast = 0, pf = 0,
        stl = 0, tov = 0, blk = 0, pts = 0;
};

// One team's part of the game: who plays, how long, and what each player did.
struct Side {
    // Not owned: the GameTeam given to MakeSide must outlive the Side.
    const GameTeam* team = nullptr;
    std::vector<bool> plays;        // by index into team->players
    std::vector<int> minutes;       // regulation and overtime together
    // Left as it is by overtime, because the quarters' shares and each overtime's weights are both
    // taken from it.
    std::vector<int> regulation;
    std::vector<BoxLine> box;
    // PlayPeriod adds one entry per period; its rows go by roster slot, not by index into
    // team->players.
    std::vector<PeriodRows> periods;
    int score = 0;
};

// What the players on the floor in one period bring, each weighted by his share of the period.
struct FloorRates {
    std::vector<double> share;   // minutes in the period / its length; they add up to five
    std::vector<double> usage, turnovers, freeThrowTrips, threes, offReb, defReb, assists, fouls, steals, blocks;
    double totalTurnovers = 0, totalUsage = 0, totalTrips = 0, totalSteals = 0, totalAssists = 0, totalMade = 0,
           totalMissedTwos = 0, totalBlocks = 0, totalOffReb = 0, totalDefReb = 0, totalFouls = 0;
};

FloorRates RatesOnFloor(const Side& side, const std::vector<double>& share, bool threePointShot) {
    FloorRates f;
    f.share = share;
    const std::size_t n = share.size();
    for (auto* v : {&f.usage, &f.turnovers, &f.freeThrowTrips, &f.threes, &f.offReb, &f.defReb, &f.assists, &f.fouls,
                    &f.steals, &f.blocks})
        v->assign(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const PlayerModel& m = side.team->players[i].model;
        const double s = share[i];
        // Without the three-point rule the attempts drop out of usage as well; they do not become
        // twos. The zero also keeps Possession from choosing a three.
        const double threes = threePointShot ? m.threePointAttempts : 0.0;
        f.turnovers[i] = s * m.turnovers;
        f.freeThrowTrips[i] = s * freeThrowTripWeight * m.freeThrowAttempts;
        f.threes[i] = s * threes;
        // Possession cuts this sum back into its four parts, so a part added here needs its own
        // branch there.
        f.usage[i] = f.turnovers[i] + f.freeThrowTrips[i] + s * m.twoPointAttempts + f.threes[i];
        f.offReb[i] = s * m.offensiveRebounds;
        f.defReb[i] = s * m.defensiveRebounds;
        f.assists[i] = s * m.assists;
        f.fouls[i] = s * m.fouls;
        f.steals[i] = s * m.steals;
        f.blocks[i] = s * m.blocks;
        f.totalTurnovers += f.turnovers[i];
        f.totalUsage += f.usage[i];
        f.totalTrips += f.freeThrowTrips[i];
        f.totalSteals += f.steals[i];
        f.totalAssists += f.assists[i];
        f.totalMade += s * (m.twoPointAttempts * m.twoPointPct + threes * m.threePointPct);
        // Only twos count, since Shot lets only missed twos be blocked.
        f.totalMissedTwos += s * m.twoPointAttempts * (1.0 - m.twoPointPct);
        f.totalBlocks += f.blocks[i];
        f.totalOffReb += f.offReb[i];
        f.totalDefReb += f.defReb[i];
        f.totalFouls += f.fouls[i];
    }
    return f;
}

// An index drawn in proportion to the weights; -1 when they are all zero.
int PickWeighted(GameRandom& random, const std::vector<double>& weights, int excluded = -1) {
    double total = 0;
    for (std::size_t i = 0; i < weights.size(); ++i)
        if (static_cast<int>(i) != excluded) total += weights[i];
    if (total <= 0) return -1;
    // Walks the weights until the drawn point falls inside one: for 2, 0, 3 and a draw of 0.5 the
    // point is 2.5, which passes the 2, leaves 0.5 and lands on index 2.
    double at = Uniform(random) * total;
    int last = -1;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (static_cast<int>(i) == excluded || weights[i] <= 0) continue;
        last = static_cast<int>(i);
        if (at < weights[i]) return last;
        at -= weights[i];
    }
    // Reached when rounding in the subtractions leaves the point at or past the last weight; the
    // last index with a weight takes it.
    return last;
}

// The chances a possession turns on, from the two lineups' rates.
struct Matchup {
    double steal = 0, assist = 0, block = 0, offensiveRebound = 0, extraFoul = 0;
};

Matchup MatchupOf(const FloorRates& o, const FloorRates& d, double possessionsPerMinute) {
    Matchup m;
    m.steal = std::clamp(o.totalTurnovers > 0 ? d.totalSteals / o.totalTurnovers : 0.5, 0.2, 0.8);
    m.assist = std::clamp(o.totalMade > 0 ? o.totalAssists / o.totalMade : 0.6, 0.3, 0.85);
    m.block = std::clamp(o.totalMissedTwos > 0 ? d.totalBlocks / o.totalMissedTwos : 0.08, 0.01, 0.3);
    m.offensiveRebound = std::clamp(o.totalOffReb / std::max(o.totalOffReb + d.totalDefReb, 1e-9), 0.1, 0.45);
    // Fouls beyond those that send a shooter to the line, spread over the possessions.
    const double tripsPerPossession = o.totalUsage > 0 ? 1.1 * o.totalTrips / o.totalUsage : 0.1;
    // Dividing by possessions per minute makes the foul rate one per possession. With 0.46 fouls,
    // 2 possessions a minute and 0.11 trips a possession, 0.23 - 0.11 leaves 0.12.
    m.extraFoul = std::clamp(d.totalFouls / possessionsPerMinute - tripsPerPossession, 0.0, 0.3);
    return m;
}

// A foul goes to a player who has fouls left; a team whose floor has fouled out spreads it anyway.
void ChargeFoul(GameRandom& random, Side& defense, const FloorRates& d) {
    // A copy, because d serves the whole period; players out of fouls are struck from it afresh at
    // each foul.
    std::vector<double> weights = d.fouls;
    for (std::size_t i = 0; i < weights.size(); ++i)
        if (defense.box[i].pf >= maxFoulsPerPlayer) weights[i] = 0;
    int fouler = PickWeighted(random, weights);
    if (fouler < 0) fouler = PickWeighted(random, d.share);
    if (fouler >= 0) ++defense.box[static_cast<std::size_t>(fouler)].pf;
}

struct PeriodPlay {
    GameRandom& random;
    const GameRules& rules;
    int period;   // index into the periods lists
};

// The roster slot, 1 to 12, is used directly as the row, which is why PeriodRows has one entry
// more than there are rows. The period's entry must already exist.
PeriodFigures& PeriodOf(Side& side, int period, int index) {
    int slot = side.team->players[static_cast<std::size_t>(index)].slot;
    return side.periods[static_cast<std::size_t>(period)][static_cast<std::size_t>(slot)];
}

void Score(PeriodPlay& play, Side& side, int index, int points) {
    side.box[static_cast<std::size_t>(index)].pts += points;
    side.score += points;
    PeriodOf(side, play.period, index).points += points;
}

// True when the offense keeps the ball.
bool Rebound(PeriodPlay& play, Side& offense, Side& defense, const FloorRates& o, const FloorRates& d,
             double offensiveChance) {
    if (Chance(play.random, offensiveChance)) {
        int who = PickWeighted(play.random, o.offReb);
        if (who < 0) who = PickWeighted(play.random, o.share);
        ++offense.box[static_cast<std::size_t>(who)].oreb;
        ++PeriodOf(offense, play.period, who).rebounds;
        return true;
    }
    int who = PickWeighted(play.random, d.defReb);
    if (who < 0) who = PickWeighted(play.random, d.share);
    ++defense.box[static_cast<std::size_t>(who)].dreb;
    ++PeriodOf(defense, play.period, who).rebounds;
    return false;
}

// The sides and rates of one possession.
struct Attack {
    PeriodPlay& play;
    Side& offense;
    Side& defense;
    const FloorRates& o;
    const FloorRates& d;
    const Matchup& m;
};

void Turnover(Attack& at, BoxLine& actor) {
    ++actor.tov;
    if (!Chance(at.play.random, at.m.steal)) return;
    int thief = PickWeighted(at.play.random, at.d.steals);
    if (thief >= 0) ++at.defense.box[static_cast<std::size_t>(thief)].stl;
}

// Two shots from the line after a foul; true when the offense keeps the ball (a rebound of the
// second miss, which mostly goes to the defense).
bool FreeThrows(Attack& at, int shooter) {
    ChargeFoul(at.play.random, at.defense, at.d);
    BoxLine& actor = at.offense.box[static_cast<std::size_t>(shooter)];
    const PlayerModel& model = at.offense.team->players[static_cast<std::size_t>(shooter)].model;
    bool lastMade = false;
    for (int shot = 0; shot < 2; ++shot) {
        ++actor.fta;
        lastMade = Chance(at.play.random, model.freeThrowPct);
        if (lastMade) ++actor.ftm, Score(at.play, at.offense, shooter, 1);
    }
    // A made second shot ends the trip without a rebound draw. After a miss half the usual chance
    // applies: 0.3 becomes 0.15.
    return !lastMade && Rebound(at.play, at.offense, at.defense, at.o, at.d, at.m.offensiveRebound * 0.5);
}

// A field goal try; true when the offense keeps the ball after a miss.
bool Shot(Attack& at, int shooter, bool three) {
    GameRandom& random = at.play.random;
    BoxLine& actor = at.offense.box[static_cast<std::size_t>(shooter)];
    const PlayerModel& model = at.offense.team->players[static_cast<std::size_t>(shooter)].model;
    ++actor.fga;
    if (three) ++actor.tpa;
    if (Chance(random, three ? model.threePointPct : model.twoPointPct)) {
        ++actor.fgm;
        if (three) ++actor.tpm;
        Score(at.play, at.offense, shooter, three ? 3 : 2);
        // The shooter is excluded, as he cannot assist his own basket; -1 also covers a lineup
        // where nobody else has an assist rate.
        int passer = Chance(random, at.m.assist) ? PickWeighted(random, at.o.assists, shooter) : -1;
        if (passer >= 0) {
            ++at.offense.box[static_cast<std::size_t>(passer)].ast;
            ++PeriodOf(at.offense, at.play.period, passer).assists;
        }
        return false;
    }
    // A block is only credit for a miss already drawn: it does not change the result, and the ball
    // still goes to Rebound.
    if (!three && Chance(random, at.m.block)) {
        int blocker = PickWeighted(random, at.d.blocks);
        if (blocker >= 0) ++at.defense.box[static_cast<std::size_t>(blocker)].blk;
    }
    return Rebound(at.play, at.offense, at.defense, at.o, at.d, at.m.offensiveRebound);
}

// One possession: a player chosen by how much of the play he takes on turns the ball over, goes
// to the line or shoots; an offensive rebound gives the ball back for another try.
void Possession(PeriodPlay& play, Side& offense, Side& defense, const FloorRates& o, const FloorRates& d,
                const Matchup& m) {
    Attack at{play, offense, defense, o, d, m};
    // Drawn once per possession, not per try, because MatchupOf works the chance out per
    // possession.
    if (Chance(play.random, m.extraFoul)) ChargeFoul(play.random, defense, d);
    for (int action = 0; action < longestPossession; ++action) {
        const int a = PickWeighted(play.random, o.usage);
        if (a < 0) return;
        const auto ai = static_cast<std::size_t>(a);
        // The roll covers the player's own usage in the order turnover, trip, three, two. With
        // parts 0.1, 0.1, 0.2 and 0.4, a roll of 0.35 passes the turnovers, leaves 0.25, passes
        // the trips, and the remaining 0.15 is below 0.2: a three.
        double roll = Uniform(play.random) * o.usage[ai];
        if (roll < o.turnovers[ai]) return Turnover(at, offense.box[ai]);
        roll -= o.turnovers[ai];
        const bool keeps = roll < o.freeThrowTrips[ai] ? FreeThrows(at, a) : Shot(at, a, roll - o.freeThrowTrips[ai] < o.threes[ai]);
        if (!keeps) return;
    }
}

std::vector<double> Shares(const std::vector<int>& minutes, int length) {
    std::vector<double> share(minutes.size());
    for (std::size_t i = 0; i < minutes.size(); ++i) share[i] = static_cast<double>(minutes[i]) / length;
    return share;
}

// One period: possessions alternate, the side that starts alternating from period to period.
void PlayPeriod(PeriodPlay& play, Side& visitor, Side& home, const std::vector<double>& visitorShare,
                const std::vector<double>& homeShare, int length, double pace, bool visitorFirst) {
    // Must come before the first possession, since PeriodOf indexes the new entry; play.period has
    // to equal the number of periods played before.
    for (Side* side : {&visitor, &home}) side->periods.emplace_back();
    const FloorRates v = RatesOnFloor(visitor, visitorShare, play.rules.threePointShot);
    const FloorRates h = RatesOnFloor(home, homeShare, play.rules.threePointShot);
    const double perMinute = pace / 48.0;
    const Matchup visitorAttack = MatchupOf(v, h, perMinute);
    const Matchup homeAttack = MatchupOf(h, v, perMinute);
    // Both teams get this many possessions, so starting first brings nobody an extra one.
    const int possessions = std::max(1, static_cast<int>(std::lround(perMinute * length)));
    for (int k = 0; k < possessions; ++k) {
        Possession(play, visitorFirst ? visitor : home, visitorFirst ? home : visitor, visitorFirst ? v : h,
                   visitorFirst ? h : v, visitorFirst ? visitorAttack : homeAttack);
        Possession(play, visitorFirst ? home : visitor, visitorFirst ? visitor : home, visitorFirst ? h : v,
                   visitorFirst ? v : h, visitorFirst ? homeAttack : visitorAttack);
    }
}

Side MakeSide(GameRandom& random, const GameTeam& team, const GameRules& rules) {
    Side side;
    side.team = &team;
    side.plays = WhoPlays(team);
    side.regulation = RegulationMinutes(random, team, side.plays, rules.quarterLength);
    side.minutes = side.regulation;
    side.box.assign(team.players.size(), BoxLine{});
    return side;
}

// The games a player will miss after this one, 0 for none. Injury types other than 'R' and 'A'
// leave the chance at 0, which no draw falls below.
int NewInjury(GameRandom& random, const GamePlayer& player, int minutes, const GameRules& rules) {
    if (minutes <= 0) return 0;
    const double fullGame = regulationQuarters * rules.quarterLength;
    // Risk grows with minutes up to 60 percent of regulation: in a 48-minute game 14.4 minutes
    // give 0.5, and from 28.8 on it is 1.
    const double exposure = std::min(1.0, minutes / (0.6 * fullGame));
    // For 'A' at full exposure, durability 0.9 gives 0.1 / 5.4, about 0.019; 0.5 gives 0.167, cut
    // to 0.15.
    double chance = 0;
    if (rules.injuryType == 'R') chance = 0.012 * exposure;
    else if (rules.injuryType == 'A')
        chance = std::clamp((1.0 - player.model.durability) / (6.0 * player.model.durability), 0.0, 0.15) * exposure;
    if (!Chance(random, chance)) return 0;
    // Long injuries, 15 percent of them, last 10 to 30 games; the others 1 to 9.
    return Chance(random, 0.15) ? 10 + RandomBelow(random, 21) : 1 + RandomBelow(random, 9);
}

float Pct(int made, int attempted) {
    return attempted > 0 ? static_cast<float>(made) / static_cast<float>(attempted) : 0.0f;
}

// Called after the last possession, so the injury draws come too late to affect the play and
// injuryType leaves the score unchanged.
void FillLines(GameRandom& random, const Side& side, const GameRules& rules, TeamGameLine& line, PlayerGameRows& rows) {
    BoxLine team;
    for (std::size_t i = 0; i < side.team->players.size(); ++i) {
        const GamePlayer& player = side.team->players[i];
        const BoxLine& b = side.box[i];
        PlayerGameLine& row = rows[static_cast<std::size_t>(player.slot)];
        const bool played = side.minutes[i] > 0;
        row[playerLine::played] = played ? 1.0f : 0.0f;
        row[playerLine::playerRecord] = static_cast<float>(player.playerRecord);
        // This game uses up one game of an old injury, but not below 0; for a player who took the
        // floor anyway, a new injury replaces the rest only when it is longer.
        int injury = std::max(0, player.injuryGames - 1);
        if (played) injury = std::max(injury, NewInjury(random, player, side.minutes[i], rules));
        row[playerLine::injuryGames] = static_cast<float>(injury);
        if (!played) continue;
        // In the order of the playerLine items from minutes to points; the zeros hold the places
        // of the percentages, written below. A change in either order must be made in both.
        const int values[] = {side.minutes[i], b.fgm, b.fga, 0, b.tpm, b.tpa, 0, b.ftm, b.fta, 0, b.oreb, b.dreb,
                              b.oreb + b.dreb, b.ast, b.pf, b.stl, b.tov, b.blk, b.pts};
        for (int item = playerLine::minutes; item <= playerLine::points; ++item)
            row[static_cast<std::size_t>(item)] = static_cast<float>(values[item - playerLine::minutes]);
        row[playerLine::fieldGoalPct] = Pct(b.fgm, b.fga);
        row[playerLine::threePointPct] = Pct(b.tpm, b.tpa);
        row[playerLine::freeThrowPct] = Pct(b.ftm, b.fta);
        team.minutes += side.minutes[i];
        team.fgm += b.fgm, team.fga += b.fga, team.tpm += b.tpm, team.tpa += b.tpa, team.ftm += b.ftm;
        team.fta += b.fta, team.oreb += b.oreb, team.dreb += b.dreb, team.ast += b.ast, team.pf += b.pf;
        team.stl += b.stl, team.tov += b.tov, team.blk += b.blk, team.pts += b.pts;
    }
    // The team line holds the sums of its player lines, item by item.
    const int values[] = {team.minutes, team.fgm, team.fga, 0, team.tpm, team.tpa, 0, team.ftm, team.fta, 0, team.oreb,
                          team.dreb, team.oreb + team.dreb, team.ast, team.pf, team.stl, team.tov, team.blk, team.pts};
    // The index item - 1 fits only while teamLine::minutes is 1.
    for (int item = teamLine::minutes; item <= teamLine::points; ++item)
        line[static_cast<std::size_t>(item)] = static_cast<float>(values[item - 1]);
    // Taken from the sums, not as the mean of the players' figures: 1 of 1 and 4 of 9 give 0.5.
    line[teamLine::fieldGoalPct] = Pct(team.fgm, team.fga);
    line[teamLine::threePointPct] = Pct(team.tpm, team.tpa);
    line[teamLine::freeThrowPct] = Pct(team.ftm, team.fta);
}

}  // namespace

// Five twelfths of a quarter, rounded to the nearest minute by the + 6: 12 gives 66 / 12 = 5, 10
// gives 56 / 12 = 4, and 1 gives 0, raised to 1.
int OvertimeLength(int quarterLength) { return std::max(1, (quarterLength * 5 + 6) / 12); }

SimulatedGame SimulateGame(const GameTeam& visitorTeam, const GameTeam& homeTeam, const GameRules& rules,
                           GameRandom& random) {
    Side visitor = MakeSide(random, visitorTeam, rules);
    Side home = MakeSide(random, homeTeam, rules);
    const double pace = possessionsPer48 + paceSpread * (2.0 * Uniform(random) - 1.0);
    const bool visitorFirst = Chance(random, 0.5);
    const int regulationLength = regulationQuarters * rules.quarterLength;

    int period = 0;
    for (; period < regulationQuarters; ++period) {
        PeriodPlay play{random, rules, period};
        // The minutes are of the whole regulation, so a player has the same share in each quarter:
        // 36 of 48 is 0.75. The comparison flips who starts in odd periods.
        PlayPeriod(play, visitor, home, Shares(visitor.regulation, regulationLength),
                   Shares(home.regulation, regulationLength), rules.quarterLength, pace, visitorFirst == (period % 2 == 0));
    }
    // Overtime until the tie is broken; the players who carried regulation carry it.
    const int overtime = OvertimeLength(rules.quarterLength);
    while (visitor.score == home.score) {
        // Regulation minutes serve as weights. A five-minute overtime has 25 minutes to share and
        // a cap of 5; ten players with equal weights get 2.5 each, which becomes 3 for the first
        // five and 2 for the rest.
        std::vector<double> vw(visitor.regulation.begin(), visitor.regulation.end());
        std::vector<double> hw(home.regulation.begin(), home.regulation.end());
        std::vector<int> vm = ShareMinutes(vw, playersOnFloor * overtime, overtime);
        std::vector<int> hm = ShareMinutes(hw, playersOnFloor * overtime, overtime);
        // Added to minutes only; regulation stays the weight for a further overtime.
        for (std::size_t i = 0; i < vm.size(); ++i) visitor.minutes[i] += vm[i];
        for (std::size_t i = 0; i < hm.size(); ++i) home.minutes[i] += hm[i];
        PeriodPlay play{random, rules, period};
        PlayPeriod(play, visitor, home, Shares(vm, overtime), Shares(hm, overtime), overtime, pace,
                   visitorFirst == (period % 2 == 0));
        ++period;
    }

    SimulatedGame game;
    game.periods = period;
    game.record.visitorTeamRecord = visitorTeam.teamRecord;
    game.record.homeTeamRecord = homeTeam.teamRecord;
    FillLines(random, visitor, rules, game.record.visitorTeamLine, game.record.visitorPlayerRows);
    FillLines(random, home, rules, game.record.homeTeamLine, game.record.homePlayerRows);
    game.visitorPeriods = std::move(visitor.periods);
    game.homePeriods = std::move(home.periods);
    return game;
}
