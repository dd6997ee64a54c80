// The game's scoring rules, written again in JavaScript from the rules (rules/Scoring.h), to
// check every bank of a match that the browser played: each score as the faces and the records
// before it make it, the quinbo raise and the joker included.
const QuinboPoints = 50;
const QuinboRaise = 100;
const FullHousePoints = 25;
const SmallStraightPoints = 30;
const LargeStraightPoints = 40;
const BonusThreshold = 63;
const BonusWon = '35';
const UpperKeys = ['one', 'two', 'three', 'four', 'five', 'six'];
const Categories = [...UpperKeys, 'brelan', 'carre', 'fullhouse', 'small', 'large', 'chance',
  'quinbo'];

const valueOf = (text) => (text === undefined ? 0 : parseInt(text, 10) || 0);
const countOf = (face, faces) => faces.filter((f) => f === face).length;
const sum = (faces) => faces.reduce((a, b) => a + b, 0);
const upperFace = (key) => UpperKeys.indexOf(key) + 1;

function hasRun(faces, length) {
  const present = new Set(faces);
  for (let start = 1; start + length - 1 <= 6; ++start) {
    let all = true;
    for (let face = start; face < start + length; ++face) all = all && present.has(face);
    if (all) return true;
  }
  return false;
}

function countsAsQuinbo(faces, record) {
  return record.quinbo !== '0' && faces.every((face) => face === faces[0]);
}

function simpleScore(key, faces, record) {
  const face = upperFace(key);
  if (face > 0) return face * countOf(face, faces);
  const counts = [1, 2, 3, 4, 5, 6].map((f) => countOf(f, faces));
  switch (key) {
    case 'brelan': return counts.some((c) => c >= 3) ? sum(faces) : 0;
    case 'carre': return counts.some((c) => c >= 4) ? sum(faces) : 0;
    case 'fullhouse': return counts.includes(2) && counts.includes(3) ? FullHousePoints : 0;
    case 'small': return hasRun(faces, 4) ? SmallStraightPoints : 0;
    case 'large': return hasRun(faces, 5) ? LargeStraightPoints : 0;
    case 'chance': return sum(faces);
    case 'quinbo': return countsAsQuinbo(faces, record) ? QuinboPoints : 0;
    default: return NaN;
  }
}

// { score, raisedQuinbo } for banking that key with those faces on that record.
function valueOfBank(key, faces, record) {
  const quinbo = valueOf(record.quinbo);
  if (quinbo <= 0 || !countsAsQuinbo(faces, record)) {
    return { score: simpleScore(key, faces, record) };
  }
  const bank = { score: 0, raisedQuinbo: quinbo + QuinboRaise };
  if (upperFace(key) > 0) {
    bank.score = simpleScore(key, faces, record);
    return bank;
  }
  const thrown = faces[0];
  if (thrown < 1 || thrown > 6 || valueOf(record[UpperKeys[thrown - 1]]) === 0) {
    return bank;
  }
  const jokers = { fullhouse: FullHousePoints, small: SmallStraightPoints, large: LargeStraightPoints };
  bank.score = jokers[key] ?? simpleScore(key, faces, record);
  return bank;
}

function bonusText(record) {
  const upper = UpperKeys.reduce((total, key) => total + valueOf(record[key]), 0);
  return upper >= BonusThreshold ? BonusWon : `${upper}/63`;
}

// Checks the banks of one match of that many players, in the order they were made: each one's
// score, and that every player filled every category once. { ok, detail }.
export function checkBanks(banks, players) {
  const records = Array.from({ length: players }, () => ({}));
  const faults = [];
  let checked = 0;
  for (const bank of banks) {
    const record = records[bank.player];
    if (!record) {
      faults.push(`a bank by player ${bank.player}`);
      continue;
    }
    if (bank.key === 'bonus') {
      if (bank.score !== bonusText(record)) faults.push(`bonus ${bank.score}, not ${bonusText(record)}`);
      continue;
    }
    if (record[bank.key] !== undefined) {
      faults.push(`player ${bank.player} banked ${bank.key} twice`);
      continue;
    }
    const expected = valueOfBank(bank.key, bank.faces, record);
    if (valueOf(bank.score) !== expected.score || String(expected.score) !== bank.score) {
      faults.push(`player ${bank.player} ${bank.key} on ${bank.faces.join('')}: ` +
        `${bank.score}, the rules say ${expected.score}`);
    }
    record[bank.key] = bank.score;
    if (expected.raisedQuinbo !== undefined) record.quinbo = String(expected.raisedQuinbo);
    checked += 1;
  }
  records.forEach((record, player) => {
    const missing = Categories.filter((key) => record[key] === undefined);
    if (missing.length > 0) faults.push(`player ${player} never banked ${missing.join(', ')}`);
  });
  return {
    ok: faults.length === 0 && checked === Categories.length * players,
    detail: faults.length === 0 ? `${checked} banks of ${players} players` : faults.join('; '),
  };
}
