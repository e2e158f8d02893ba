'use strict';
// 资料分析: four materials, five questions each. The figures of a material
// live here once; the tables and the chart are drawn as pictures
// (render-pictures.js) and every answer is computed from the same figures.
const pct = (v, digits = 1) => `${(v * 100).toFixed(digits)}%`;
const RIGHT = (i) => `<br>故正确答案为${'ABCD'[i]}。`;
const FONT = 'Noto Sans CJK SC';

const PROVINCE = '2023年，某省实现地区生产总值52000亿元，比上年增长6.0%。其中，第一产业增加值4160亿元，增长4.0%；'
  + '第二产业增加值20280亿元，增长5.5%；第三产业增加值27560亿元，增长6.8%。全年社会消费品零售总额21500亿元，增长7.5%；'
  + '其中，网上零售额6450亿元，增长12.0%。';

const EXPRESS = { title: '2019—2023年某地区快递业务量与业务收入', head: ['年份', '业务量（亿件）', '业务收入（亿元）'],
  rows: [[2019, 120, 1500], [2020, 150, 1800], [2021, 180, 2070], [2022, 198, 2178], [2023, 231, 2426]] };

const INDUSTRY = { title: '2023年某市部分行业规模以上企业经营情况',
  head: ['行业', '营业收入（亿元）', '同比增长', '利润总额（亿元）'],
  rows: [['电子信息', 3600, 12.0, 288], ['汽车制造', 2800, 8.0, 196], ['医药制造', 1200, 10.0, 180],
    ['纺织服装', 900, -4.0, 45], ['食品加工', 1500, 5.0, 120]] };

const CARS = { title: '2023年某市各季度新能源汽车销量及同比增速',
  quarters: [['一季度', 3.2, 25], ['二季度', 4.0, 30], ['三季度', 4.8, 20], ['四季度', 6.0, 50]] };

function tableSvg({ title, head, rows }, format) {
  const width = 600;
  const rowHeight = 40;
  const top = 48;
  const height = top + rowHeight * (rows.length + 1) + 8;
  const columns = head.length;
  const colWidth = (width - 16) / columns;
  let body = `<text x="${width / 2}" y="30" font-family="${FONT}" font-size="20" font-weight="bold" text-anchor="middle" fill="#222">${title}</text>`;
  const all = [head, ...rows.map(format)];
  all.forEach((row, r) => {
    const y = top + r * rowHeight;
    body += `<rect x="8" y="${y}" width="${width - 16}" height="${rowHeight}" fill="${r === 0 ? '#E8F6F8' : r % 2 ? '#ffffff' : '#F7F7F7'}" stroke="#999" stroke-width="1"/>`;
    row.forEach((cell, c) => {
      body += `<text x="${8 + colWidth * (c + 0.5)}" y="${y + 27}" font-family="${FONT}" font-size="18" text-anchor="middle" fill="#222">${cell}</text>`;
    });
  });
  for (let c = 1; c < columns; c += 1) {
    body += `<line x1="${8 + colWidth * c}" y1="${top}" x2="${8 + colWidth * c}" y2="${height - 8}" stroke="#999" stroke-width="1"/>`;
  }
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}"><rect width="${width}" height="${height}" fill="#fff"/>${body}</svg>`;
}

function chartSvg({ title, quarters }) {
  const width = 600;
  const height = 336;
  const base = 270;
  const scale = 30;  // pixels per 10 000 cars
  let body = `<text x="${width / 2}" y="30" font-family="${FONT}" font-size="20" font-weight="bold" text-anchor="middle" fill="#222">${title}</text>`;
  body += `<line x1="60" y1="${base}" x2="570" y2="${base}" stroke="#666" stroke-width="1.5"/>`;
  body += `<text x="16" y="60" font-family="${FONT}" font-size="15" fill="#444">万辆</text>`;
  quarters.forEach(([name, sales, growth], i) => {
    const x = 100 + i * 120;
    const h = sales * scale;
    body += `<rect x="${x}" y="${base - h}" width="56" height="${h}" fill="#23ACC4"/>`;
    body += `<text x="${x + 28}" y="${base - h - 8}" font-family="${FONT}" font-size="17" text-anchor="middle" fill="#222">${sales.toFixed(1)}</text>`;
    body += `<text x="${x + 28}" y="${base + 24}" font-family="${FONT}" font-size="17" text-anchor="middle" fill="#222">${name}</text>`;
    body += `<text x="${x + 28}" y="${base + 46}" font-family="${FONT}" font-size="15" text-anchor="middle" fill="#F5617A">同比+${growth}%</text>`;
  });
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}"><rect width="${width}" height="${height}" fill="#fff"/>${body}</svg>`;
}

const pictures = {
  'table-express': tableSvg(EXPRESS, (r) => [`${r[0]}年`, r[1], r[2]]),
  'table-industry': tableSvg(INDUSTRY, (r) => [r[0], r[1], `${r[2].toFixed(1)}%`, r[3]]),
  'chart-cars': chartSvg(CARS),
};

const province = (q) => ({ category: 4011, material: PROVINCE, ...q });
const express = (q) => ({ category: 4012, material: { picture: 'table-express' }, ...q });
const industry = (q) => ({ category: 4012, material: { picture: 'table-industry' }, ...q });
const cars = (q) => ({ category: 4013, material: { picture: 'chart-cars' }, ...q });

const [e19, e20, e21, e22, e23] = EXPRESS.rows;
const lastYear = (value, growth) => value / (1 + growth / 100);
const carsLast = CARS.quarters.map(([, s, g]) => lastYear(s, g));
const carsTotal = CARS.quarters.reduce((sum, [, s]) => sum + s, 0);

const questions = [
  province({ stem: '2023年，该省第三产业增加值占地区生产总值的比重约为：',
    options: ['47.3%', '50.1%', pct(27560 / 52000), '56.4%'], answer: 2,
    analysis: `比重=部分÷整体=27560÷52000≈${pct(27560 / 52000)}。` + RIGHT(2) }),
  province({ stem: '2022年，该省第一产业增加值约为多少亿元？', options: ['3840', '3960', String(Math.round(lastYear(4160, 4))), '4120'], answer: 2,
    analysis: `基期量=现期量÷（1+增长率）=4160÷（1+4.0%）=${Math.round(lastYear(4160, 4))}（亿元）。` + RIGHT(2) }),
  province({ stem: '2023年，该省网上零售额占社会消费品零售总额的比重比上年：',
    options: [`提高约${((6450 / 21500 - lastYear(6450, 12) / lastYear(21500, 7.5)) * 100).toFixed(1)}个百分点`, '提高约2.5个百分点', '降低约1.2个百分点', '基本持平'],
    answer: 0,
    analysis: `2023年比重为6450÷21500=${pct(6450 / 21500)}；2022年比重为（6450÷1.12）÷（21500÷1.075）≈${pct(lastYear(6450, 12) / lastYear(21500, 7.5))}。`
      + `两者相差约${((6450 / 21500 - lastYear(6450, 12) / lastYear(21500, 7.5)) * 100).toFixed(1)}个百分点，比重上升。`
      + '也可用公式：比重差=现期比重×（a-b）÷（1+a）=30%×（12%-7.5%）÷1.12≈1.2个百分点。' + RIGHT(0) }),
  province({ stem: '2023年，该省第二产业增加值比上年增加约多少亿元？',
    options: ['960', String(Math.round(20280 - lastYear(20280, 5.5))), '1115', '1217'], answer: 1,
    analysis: `增长量=现期量÷（1+增长率）×增长率=20280÷1.055×5.5%≈${Math.round(20280 - lastYear(20280, 5.5))}（亿元）。` + RIGHT(1) }),
  province({ stem: '能够从上述资料中推出的是：',
    options: ['2023年第一产业增加值增速高于地区生产总值增速', '2022年该省社会消费品零售总额为20000亿元',
      '2023年第二产业增加值超过第三产业', '2023年网上零售额增速低于社会消费品零售总额增速'], answer: 1,
    analysis: `A项，4.0%<6.0%，错误；B项，21500÷1.075=${Math.round(lastYear(21500, 7.5))}（亿元），正确；`
      + 'C项，20280<27560，错误；D项，12.0%>7.5%，错误。' + RIGHT(1) }),
  express({ stem: '2023年，该地区快递业务量同比增长约：', options: ['12.5%', '14.2%', pct(e23[1] / e22[1] - 1), '18.9%'], answer: 2,
    analysis: `增长率=（现期量-基期量）÷基期量=（${e23[1]}-${e22[1]}）÷${e22[1]}≈${pct(e23[1] / e22[1] - 1)}。` + RIGHT(2) }),
  express({ stem: '2020—2023年，该地区快递业务量同比增量最大的年份是：', options: ['2020年', '2021年', '2022年', '2023年'], answer: 3,
    analysisPicture: { lead: '逐年作差，业务量见表中第二列：', name: 'table-express' },
    analysis: `各年增量依次为：2020年${e20[1] - e19[1]}亿件，2021年${e21[1] - e20[1]}亿件，2022年${e22[1] - e21[1]}亿件，`
      + `2023年${e23[1] - e22[1]}亿件，2023年最大。` + RIGHT(3) }),
  express({ stem: '2022年，该地区快递平均单价（业务收入÷业务量）约为多少元/件？', options: ['10.5', (e22[2] / e22[1]).toFixed(1), '11.5', '12.0'], answer: 1,
    analysis: `平均数=总数÷个数=${e22[2]}÷${e22[1]}=${(e22[2] / e22[1]).toFixed(1)}（元/件）。` + RIGHT(1) }),
  express({ stem: '2020—2023年，该地区快递业务收入的年均增长率约为：', options: ['8.3%', pct((e23[2] / e20[2]) ** (1 / 3) - 1), '12.6%', '14.8%'], answer: 1,
    analysis: `年均增长率=（末期÷初期）^(1/年份差)-1=（${e23[2]}÷${e20[2]}）^(1/3)-1≈${pct((e23[2] / e20[2]) ** (1 / 3) - 1)}。`
      + `可验证：1.105³≈1.349，与${e23[2]}÷${e20[2]}≈${(e23[2] / e20[2]).toFixed(3)}接近。` + RIGHT(1) }),
  express({ stem: '下列说法正确的是：', options: ['2021年快递业务收入同比增长15%', '2023年快递平均单价高于2019年',
    '2022年快递业务量增速高于2021年', '2019—2023年快递业务收入逐年下降'], answer: 0,
    analysis: `A项，${e21[2]}÷${e20[2]}-1=${pct(e21[2] / e20[2] - 1, 0)}，正确；B项，2023年单价${(e23[2] / e23[1]).toFixed(1)}元低于2019年的${(e19[2] / e19[1]).toFixed(1)}元，错误；`
      + `C项，2022年增速${pct(e22[1] / e21[1] - 1, 0)}低于2021年的${pct(e21[1] / e20[1] - 1, 0)}，错误；D项，业务收入逐年上升，错误。` + RIGHT(0) }),
  industry({ stem: '2023年，表中营业收入利润率（利润总额÷营业收入）最高的行业是：', options: ['电子信息', '汽车制造', '医药制造', '食品加工'], answer: 2,
    analysisPicture: { lead: '用表中第四列除以第二列：', name: 'table-industry' },
    analysis: `各行业利润率：电子信息288÷3600=8%，汽车制造196÷2800=7%，医药制造180÷1200=15%，纺织服装45÷900=5%，`
      + '食品加工120÷1500=8%，医药制造最高。' + RIGHT(2) }),
  industry({ stem: '2022年，电子信息行业营业收入约为多少亿元？', options: ['3168', String(Math.round(lastYear(3600, 12))), '3260', '3312'], answer: 1,
    analysis: `基期量=3600÷（1+12.0%）≈${Math.round(lastYear(3600, 12))}（亿元）。` + RIGHT(1) }),
  industry({ stem: '2023年，表中五个行业营业收入合计为多少亿元？', options: ['9600', '9800', '10000', '10400'], answer: 2,
    analysis: '3600+2800+1200+900+1500=10000（亿元）。' + RIGHT(2) }),
  industry({ stem: '2023年，表中营业收入同比增量最大的行业是：', options: ['电子信息', '汽车制造', '医药制造', '食品加工'], answer: 0,
    analysis: `增长量=现期量÷（1+增长率）×增长率：电子信息约${Math.round(3600 - lastYear(3600, 12))}亿元，`
      + `汽车制造约${Math.round(2800 - lastYear(2800, 8))}亿元，医药制造约${Math.round(1200 - lastYear(1200, 10))}亿元，`
      + `食品加工约${Math.round(1500 - lastYear(1500, 5))}亿元，电子信息最大。` + RIGHT(0) }),
  industry({ stem: '2022年，纺织服装行业营业收入约为多少亿元？', options: ['864', '900', String(Math.round(lastYear(900, -4))), '960'], answer: 2,
    analysis: `基期量=900÷（1-4.0%）=${lastYear(900, -4).toFixed(1)}≈${Math.round(lastYear(900, -4))}（亿元）。` + RIGHT(2) }),
  cars({ stem: '2023年，该市新能源汽车全年销量为多少万辆？', options: ['16.8', '17.4', carsTotal.toFixed(1), '19.2'], answer: 2,
    analysis: `3.2+4.0+4.8+6.0=${carsTotal.toFixed(1)}（万辆）。` + RIGHT(2) }),
  cars({ stem: '2022年第四季度，该市新能源汽车销量约为多少万辆？', options: ['3.6', carsLast[3].toFixed(1), '4.5', '5.0'], answer: 1,
    analysis: `基期量=6.0÷（1+50%）=${carsLast[3].toFixed(1)}（万辆）。` + RIGHT(1) }),
  cars({ stem: '2023年第二季度，该市新能源汽车销量环比增长：', options: ['20%', pct(4.0 / 3.2 - 1, 0), '30%', '35%'], answer: 1,
    analysis: `环比增长率=（4.0-3.2）÷3.2=${pct(4.0 / 3.2 - 1, 0)}。注意图中所给为同比增速，不能直接使用。` + RIGHT(1) }),
  cars({ stem: '2022年，该市新能源汽车全年销量约为多少万辆？', options: ['12.8', (carsLast.reduce((a, b) => a + b, 0)).toFixed(1), '14.4', '15.2'], answer: 1,
    analysisPicture: { lead: '图中柱高为2023年销量，柱下为同比增速：', name: 'chart-cars' },
    analysis: `分别求各季度基期量：3.2÷1.25=${carsLast[0].toFixed(2)}，4.0÷1.3≈${carsLast[1].toFixed(2)}，4.8÷1.2=${carsLast[2].toFixed(2)}，`
      + `6.0÷1.5=${carsLast[3].toFixed(2)}，合计约${carsLast.reduce((a, b) => a + b, 0).toFixed(1)}万辆。` + RIGHT(1) }),
  cars({ stem: '2023年下半年，该市新能源汽车销量占全年的比重约为：', options: ['52%', '56%', pct((4.8 + 6.0) / carsTotal, 0), '64%'], answer: 2,
    analysis: `（4.8+6.0）÷${carsTotal.toFixed(1)}=${pct((4.8 + 6.0) / carsTotal, 0)}。` + RIGHT(2) }),
];

module.exports = { questions, pictures };
