'use strict';
// 数量关系: arithmetic questions made from templates, so every answer is
// computed rather than typed; and number series written out by hand.

// Four ascending options around the answer; the answer's place moves with
// the seed (never below the smallest positive option).
function numericOptions(answer, step, seed, format = (v) => String(v)) {
  let place = seed % 4;
  while (place > 0 && answer - step * place <= 0) place -= 1;
  const values = [0, 1, 2, 3].map((k) => answer + step * (k - place));
  return { options: values.map(format), answer: place };
}

const gcd = (a, b) => (b === 0 ? a : gcd(b, a % b));
const lcm = (a, b) => (a / gcd(a, b)) * b;
const choose = (n, k) => (k === 0 ? 1 : (n * choose(n - 1, k - 1)) / k);
const round1 = (v) => Math.round(v * 10) / 10;

const RIGHT = (options, answer) => `<br>故正确答案为${'ABCD'[answer]}。`;

function together([a, b], seed) {
  const total = lcm(a, b);
  const days = total / (total / a + total / b);
  const { options, answer } = numericOptions(days, 1, seed, (v) => `${v}天`);
  return { category: 2011, stem: `某项工程，甲单独完成需要${a}天，乙单独完成需要${b}天。若甲、乙两人合作，需要多少天完成？`,
    options, answer,
    analysis: `赋值工作总量为${a}和${b}的最小公倍数${total}，则甲的效率为${total / a}，乙的效率为${total / b}，`
      + `合作效率为${total / a + total / b}，所需时间为${total}÷${total / a + total / b}=${days}（天）。` + RIGHT(options, answer) };
}

function partnerAlone([a, c], seed) {
  const b = (a * c) / (a - c);
  const total = lcm(a, c);
  const { options, answer } = numericOptions(b, 2, seed, (v) => `${v}天`);
  return { category: 2011, stem: `一项工作，甲单独做需要${a}天完成，甲、乙合作需要${c}天完成。乙单独做需要多少天完成？`,
    options, answer,
    analysis: `赋值工作总量为${total}，则甲的效率为${total / a}，甲乙合作效率为${total / c}，`
      + `乙的效率为${total / c}-${total / a}=${total / c - total / a}，乙单独完成需要${total}÷${total / c - total / a}=${b}（天）。` + RIGHT(options, answer) };
}

function meeting([distance, v1, v2], seed) {
  const hours = distance / (v1 + v2);
  const { options, answer } = numericOptions(hours, 0.5, seed, (v) => `${v}小时`);
  return { category: 2012, stem: `A、B两地相距${distance}千米，甲车从A地出发，速度为每小时${v1}千米；乙车同时从B地出发，速度为每小时${v2}千米，两车相向而行。几小时后两车相遇？`,
    options, answer,
    analysis: `相遇问题：相遇时间=路程和÷速度和=${distance}÷（${v1}+${v2}）=${hours}（小时）。` + RIGHT(options, answer) };
}

function catchUp([gap, slow, fast], seed) {
  const minutes = gap / (fast - slow);
  const { options, answer } = numericOptions(minutes, 2, seed, (v) => `${v}分钟`);
  return { category: 2012, stem: `小张在小李前方${gap}米处，小张每分钟走${slow}米，小李每分钟跑${fast}米。两人同时同向出发，小李需要多少分钟才能追上小张？`,
    options, answer,
    analysis: `追及问题：追及时间=路程差÷速度差=${gap}÷（${fast}-${slow}）=${minutes}（分钟）。` + RIGHT(options, answer) };
}

function markupDiscount([cost, percent, tenths], seed) {
  const price = (cost * (100 + percent)) / 100;
  const sold = (price * tenths) / 10;
  const profit = Math.round(sold - cost);
  const { options, answer } = numericOptions(profit, 6, seed, (v) => `${v}元`);
  return { category: 2013, stem: `某商品进价为${cost}元，商家按进价提高${percent}%标价，后又打${tenths}折出售。每件商品的利润是多少元？`,
    options, answer,
    analysis: `标价为${cost}×（1+${percent}%）=${price}（元），售价为${price}×${tenths / 10}=${sold}（元），`
      + `利润为${sold}-${cost}=${profit}（元）。` + RIGHT(options, answer) };
}

function profitRate([cost, sold], seed) {
  const rate = Math.round(((sold - cost) / cost) * 100);
  const { options, answer } = numericOptions(rate, 5, seed, (v) => `${v}%`);
  return { category: 2013, stem: `某商店以每件${cost}元的价格购进一批商品，以每件${sold}元的价格全部售出。该批商品的利润率是多少？`,
    options, answer,
    analysis: `利润率=利润÷成本=（${sold}-${cost}）÷${cost}=${rate}%。` + RIGHT(options, answer) };
}

function atLeastOneGirl([boys, girls, k], seed) {
  const all = choose(boys + girls, k);
  const noGirl = choose(boys, k);
  const ways = all - noGirl;
  const { options, answer } = numericOptions(ways, 4, seed, (v) => `${v}种`);
  return { category: 2014, stem: `从${boys}名男生和${girls}名女生中选出${k}人参加比赛，要求至少有1名女生，共有多少种不同的选法？`,
    options, answer,
    analysis: `逆向思考：总选法为C(${boys + girls},${k})=${all}种，全是男生的选法为C(${boys},${k})=${noGirl}种，`
      + `故至少有1名女生的选法为${all}-${noGirl}=${ways}（种）。` + RIGHT(options, answer) };
}

function fraction(n, d) {
  const g = gcd(n, d);
  return `${n / g}/${d / g}`;
}

function twoRed([red, white], seed) {
  const good = choose(red, 2);
  const all = choose(red + white, 2);
  const right = fraction(good, all);
  const wrong = [fraction(red, red + white), fraction(good, all + good), fraction(red * (red - 1), (red + white) ** 2)]
    .filter((f) => f !== right);
  const options = [right, ...wrong].slice(0, 4);
  while (options.length < 4) options.push(fraction(1, options.length + 4));
  // Put the right one at the seeded place.
  const place = seed % 4;
  [options[0], options[place]] = [options[place], options[0]];
  return { category: 2014, stem: `袋中有${red}个红球和${white}个白球，从中任意取出2个球，取出的2个球都是红球的概率是多少？`,
    options, answer: place,
    analysis: `从${red + white}个球中取2个的取法有C(${red + white},2)=${all}种，两个都是红球的取法有C(${red},2)=${good}种，`
      + `所求概率为${good}/${all}${`${good}/${all}` === right ? '' : `=${right}`}。` + RIGHT(options, place) };
}

const SERIES = [
  { numbers: [2, 5, 10, 17, 26], next: 37, rule: '各项依次为1²+1、2²+1、3²+1、4²+1、5²+1，下一项为6²+1=37' },
  { numbers: [1, 1, 2, 3, 5, 8], next: 13, rule: '从第三项起，每一项等于前两项之和，下一项为5+8=13' },
  { numbers: [3, 6, 12, 24], next: 48, rule: '公比为2的等比数列，下一项为24×2=48' },
  { numbers: [2, 3, 5, 9, 17], next: 33, rule: '相邻两项之差依次为1、2、4、8，构成公比为2的等比数列，下一个差为16，下一项为17+16=33' },
  { numbers: [1, 8, 27, 64], next: 125, rule: '各项依次为1³、2³、3³、4³，下一项为5³=125' },
  { numbers: [0, 7, 26, 63], next: 124, rule: '各项依次为1³-1、2³-1、3³-1、4³-1，下一项为5³-1=124' },
  { numbers: [1, 3, 7, 15, 31], next: 63, rule: '每一项等于前一项乘2再加1，下一项为31×2+1=63' },
  { numbers: [2, 6, 12, 20, 30], next: 42, rule: '各项依次为1×2、2×3、3×4、4×5、5×6，下一项为6×7=42' },
  { numbers: [5, 9, 17, 33], next: 65, rule: '每一项等于前一项乘2再减1，下一项为33×2-1=65' },
  { numbers: [1, 2, 6, 24, 120], next: 720, rule: '后项与前项之比依次为2、3、4、5，下一个比为6，下一项为120×6=720' },
  { numbers: [10, 13, 19, 28, 40], next: 55, rule: '相邻两项之差依次为3、6、9、12，构成等差数列，下一个差为15，下一项为40+15=55' },
  { numbers: [3, 4, 7, 11, 18], next: 29, rule: '从第三项起，每一项等于前两项之和，下一项为11+18=29' },
  { numbers: [1, 4, 13, 40], next: 121, rule: '每一项等于前一项乘3再加1，下一项为40×3+1=121' },
  { numbers: [64, 32, 16, 8], next: 4, rule: '公比为1/2的等比数列，下一项为8÷2=4' },
];

function series({ numbers, next, rule }, seed) {
  const step = next > 100 ? 6 : next > 20 ? 2 : 1;
  const { options, answer } = numericOptions(next, step, seed);
  return { category: 202, stem: `${numbers.join('，')}，（　　）`, options, answer,
    analysis: `${rule}。` + RIGHT(options, answer) };
}

const templates = [
  [together, [[10, 15], [12, 24], [20, 30], [6, 12], [14, 35]]],
  [partnerAlone, [[10, 6], [12, 8], [15, 10], [20, 12], [24, 8]]],
  [meeting, [[360, 50, 70], [450, 80, 70], [300, 65, 55], [540, 100, 80], [210, 40, 30]]],
  [catchUp, [[600, 60, 160], [480, 70, 150], [900, 75, 225], [360, 50, 110], [400, 80, 180]]],
  [markupDiscount, [[200, 50, 8], [400, 25, 9], [150, 60, 7.5], [80, 50, 9], [500, 40, 8], [120, 50, 8]]],
  [profitRate, [[80, 100], [120, 150], [200, 270], [160, 240]]],
  [atLeastOneGirl, [[5, 4, 3], [6, 3, 3], [4, 4, 3], [6, 4, 2], [7, 3, 3]]],
  [twoRed, [[3, 2], [4, 2], [5, 3]]],
  [series, SERIES],
];

module.exports = templates.flatMap(([make, cases]) => cases.map((c, index) => make(c, index + 1)));
